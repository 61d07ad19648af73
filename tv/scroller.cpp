// Scrolling by scroll bars, keys (through the bars) and the mouse wheel.
#include "tv/scroller.h"

#include <algorithm>

#include "tv/scroll_bar.h"

namespace lorven::tv {

// Shows part of a larger area, with delta as the corner of that part. A scroll bar, where there is
// one, holds the position of its axis: SetLimit and ScrollTo set the bars, and ScrollDraw copies
// their values into delta. HandleEvent calls ScrollDraw too when a bar reports a change. Either
// bar may be null.
TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    options = static_cast<uint16_t>(options | ofSelectable);
    eventMask = static_cast<uint16_t>(eventMask | evBroadcast | evMouse);
}

TPalette TScroller::GetPalette() const { return ScrollerPalette(); }

void TScroller::SetLimit(int x, int y) {
    limit = {x, y};
    // The maximum is the last position that still fills the view: 100 columns in a view of 30 give
    // 70. A page is one column less than the view, so one column stays in sight.
    if (hScrollBar != nullptr) hScrollBar->SetParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
    if (vScrollBar != nullptr) vScrollBar->SetParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
    ScrollDraw();
}

void TScroller::ScrollTo(int x, int y) {
    if (hScrollBar != nullptr) hScrollBar->SetValue(x);
    if (vScrollBar != nullptr) vScrollBar->SetValue(y);
    if (hScrollBar == nullptr) delta.x = std::clamp(x, 0, std::max(limit.x - size.x, 0));
    if (vScrollBar == nullptr) delta.y = std::clamp(y, 0, std::max(limit.y - size.y, 0));
    ScrollDraw();
}

void TScroller::ScrollDraw() {
    TPoint d = delta;
    if (hScrollBar != nullptr) d.x = hScrollBar->value;
    if (vScrollBar != nullptr) d.y = vScrollBar->value;
    // Setting a bar may already have led here through its broadcast; the comparison saves a second
    // redraw.
    if (d != delta) {
        delta = d;
        DrawView();
    }
}

void TScroller::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // The null test matters because a missing bar would otherwise match a message with no infoPtr.
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar) &&
        event.message.infoPtr != nullptr) {
        ScrollDraw();
    } else if ((event.what & evMouse) && event.mouse.wheel != mwNone && vScrollBar != nullptr) {
        vScrollBar->HandleEvent(event);
    }
}

void TScroller::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    // Ranges and page steps depend on the size, so the bounds must be set first.
    SetLimit(limit.x, limit.y);
    DrawView();
}

}  // namespace lorven::tv
