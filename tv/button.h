// A push button with a shadow: Space, Enter (as default), a click or its
// Alt hot key presses it, which sends its command.
#pragma once

#include <string>

#include "tv/view.h"

namespace lorven::tv {

// Button flags.
enum : uint8_t {
    bfNormal = 0x00,
    bfDefault = 0x01,
    bfLeftJust = 0x02,
    bfBroadcast = 0x04,
};

class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string aTitle, uint16_t aCommand, uint8_t aFlags);

    std::string title;
    uint16_t command;
    uint8_t flags;

    virtual void Press();
    bool IsDefault() const { return amDefault_; }

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    TPalette GetPalette() const override;

private:
    void DrawState(bool down);
    bool amDefault_;
    bool down_ = false;
};

}  // namespace lorven::tv
