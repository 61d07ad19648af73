// A view showing a part of a larger area, kept in step with its scroll bars.
#pragma once

#include "tv/view.h"

namespace lorven::tv {

class TScrollBar;

class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    TPoint delta;  // top left corner of the shown part
    TPoint limit;  // size of the whole area
    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;

    void SetLimit(int x, int y);
    void ScrollTo(int x, int y);
    // Takes the scroll bars' values as the new delta and redraws.
    void ScrollDraw();

    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;
    TPalette GetPalette() const override;
};

}  // namespace lorven::tv
