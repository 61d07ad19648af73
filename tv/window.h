// A framed, numbered window that can be moved, resized, zoomed and closed.
#pragma once

#include <string>

#include "tv/group.h"

namespace lorven::tv {

class TFrame;
class TScrollBar;

// Window flags.
enum : uint8_t {
    wfMove = 0x01,
    wfGrow = 0x02,
    wfClose = 0x04,
    wfZoom = 0x08,
};

// Window colour schemes.
enum : uint8_t { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };

// Scroll bar options of StandardScrollBar.
enum : uint16_t {
    sbHorizontal = 0x0000,
    sbVertical = 0x0001,
    sbHandleKeyboard = 0x0002,
};

inline constexpr int wnNoNumber = 0;
inline constexpr TPoint kMinWinSize{16, 6};

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string aTitle, int aNumber);

    uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    std::string title;
    int number;
    uint8_t palette = wpBlueWindow;
    TRect zoomRect;
    TFrame* frame = nullptr;

    virtual void Close();
    virtual void Zoom();
    // A scroll bar on the right or bottom edge of the frame, inserted here.
    TScrollBar* StandardScrollBar(uint16_t aOptions);

    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) const override;
    TPalette GetPalette() const override;

    // Mouse tracking started by the frame.
    void DragMove(const TEvent& start);
    void DragGrow(const TEvent& start);
    // Moving (arrows) and resizing (Shift+arrows) by keyboard until Enter;
    // Esc puts the window back. Ctrl-F5 starts it.
    void DragByKeys();

private:
    // The nearest place to (x, y) where the window may stand while it is
    // moved.
    TPoint MoveTarget(int x, int y) const;
};

}  // namespace lorven::tv
