// A grey modal window of controls: Esc and the close icon cancel it,
// Enter presses its default button. A dialog that ends with anything but
// cmCancel tells its history lists to record their lines.
#pragma once

#include "tv/window.h"

namespace lorven::tv {

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string aTitle);

    uint16_t Execute() override;
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    TPalette GetPalette() const override;
};

}  // namespace lorven::tv
