// The border of a window: title, number, close and zoom icons, and the
// mouse handles for moving, resizing, closing and zooming.
#pragma once

#include "tv/view.h"

namespace lorven::tv {

class TWindow;

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

private:
    TWindow* Window() const;
    // Tracks the mouse over an icon; true when released on it.
    bool TrackIcon(TEvent& event, int left, int right);
    void PostCommand(uint16_t command);
};

}  // namespace lorven::tv
