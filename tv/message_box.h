// The message box every framework view reports through. The application
// may replace the box with its own (TApplication::SetMessageBoxHandler).
#pragma once

#include <cstdint>
#include <string>

#include "tv/commands.h"

namespace lorven::tv {

class TView;
class TApplication;
class TDeskTop;
class TRect;

// Shows `text` with the title and buttons of `options` (mf* bits) in the
// application of `context`; returns the command of the button pressed,
// cmCancel on Esc or when `context` is not shown in an application.
uint16_t MessageBox(TView& context, const std::string& text, uint16_t options);

// A box over `bounds` (desktop coordinates), executed in the desktop: the
// title of the two low bits of `options`, the text from (3, 2) to two
// columns and three rows short of the right and bottom edges, and the
// buttons (Yes, No, OK, Cancel, All, whichever are asked for) 10 by 2, 12
// columns apart, centred on the third row from the bottom, the focus on
// the first.
uint16_t MessageBoxRect(TDeskTop& desk, const TRect& bounds, const std::string& text, uint16_t options);

// The framework's own box: 40 by 9 in the middle of the desktop, the text
// at (3, 2)-(38, 6), the buttons centred on row 6.
uint16_t DefaultMessageBox(TApplication& app, const std::string& text, uint16_t options);

}  // namespace lorven::tv
