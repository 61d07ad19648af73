// The message box every framework view reports through. The application
// may replace the box with its own (TApplication::SetMessageBoxHandler).
#pragma once

#include <cstdint>
#include <string>

#include "support/commands.h"

namespace lorven::tv {

class TView;
class TApplication;

// Shows `text` with the title and buttons of `options` (mf* bits) in the
// application of `context`; returns the command of the button pressed,
// cmCancel on Esc or when `context` is not shown in an application.
uint16_t MessageBox(TView& context, const std::string& text, uint16_t options);

// The framework's own box: 40 by 9 in the middle of the desktop, the text
// at (3, 2)-(38, 6), the buttons centred on row 6.
uint16_t DefaultMessageBox(TApplication& app, const std::string& text, uint16_t options);

}  // namespace lorven::tv
