// Window commands (close, zoom, Tab between controls, selection by number)
// and dragging with the mouse.
#include "tv/window.h"

#include <algorithm>
#include <cstdint>

#include "tv/frame.h"
#include "tv/scroll_bar.h"

namespace lorven::tv {

// Gives a group the behaviour of a framed window, with a TFrame inserted over its whole extent.
// HandleEvent lets TGroup go first and acts only on what is left, with flags deciding which
// commands are taken. Dragging by mouse or by keys runs its own loop that fetches events until the
// drag ends, with sfDragging set meanwhile, and each step goes through Locate, which applies
// SizeLimits to a changed size.
TWindow::TWindow(const TRect& bounds, std::string aTitle, int aNumber)
    : TGroup(bounds), title(std::move(aTitle)), number(aNumber) {
    options = static_cast<uint16_t>(options | ofSelectable | ofTopSelect);
    state = static_cast<uint16_t>(state | sfShadow);
    growMode = gfGrowAll | gfGrowRel;
    zoomRect = GetBounds();
    frame = new TFrame(GetExtent());
    Insert(frame);
}

TPalette TWindow::GetPalette() const {
    switch (palette) {
        case wpCyanWindow: return CyanWindowPalette();
        case wpGrayWindow: return GrayWindowPalette();
        default: return BlueWindowPalette();
    }
}

void TWindow::Close() {
    // Valid can refuse the close. Otherwise the window deletes itself, so it must have been
    // created with new and callers must not use it afterwards.
    if (Valid(cmClose)) Destroy(this);
}

void TWindow::Zoom() {
    TPoint min, max;
    SizeLimits(min, max);
    // Size alone decides the direction: a window of maximum size goes back to zoomRect wherever it
    // stands. The bounds are saved before Locate changes them.
    if (size != max) {
        zoomRect = GetBounds();
        Locate(TRect(0, 0, max.x, max.y));
    } else {
        Locate(zoomRect);
    }
}

TScrollBar* TWindow::StandardScrollBar(uint16_t aOptions) {
    TRect r = GetExtent();
    if (aOptions & sbVertical) {
        // The right column without its corner rows: in a window of 20 by 10 this is x 19 to 20 and
        // y 1 to 9, the end values being exclusive.
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    } else {
        // The bottom row, two columns in from each side: x 2 to 18 and y 9 to 10 in the same
        // window.
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    }
    auto* bar = new TScrollBar(r);
    if (aOptions & sbHandleKeyboard) bar->options = static_cast<uint16_t>(bar->options | ofPostProcess);
    Insert(bar);
    return bar;
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what == evCommand) {
        const uint16_t cmd = event.message.command;
        // A null infoPtr addresses whichever window gets the command; otherwise it must name this
        // one.
        const bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
        if (cmd == cmClose && (flags & wfClose) && forMe) {
            ClearEvent(event);
            // A modal window is not freed here; it posts cmCancel as a new event instead.
            if (state & sfModal) {
                TEvent cancel;
                cancel.what = evCommand;
                cancel.message.command = cmCancel;
                PutEvent(cancel);
            } else {
                Close();  // may free this window: nothing of it is touched afterwards
            }
        } else if (cmd == cmZoom && (flags & wfZoom) && forMe) {
            Zoom();
            ClearEvent(event);
        } else if (cmd == cmResize && (flags & (wfMove | wfGrow)) && forMe) {
            ClearEvent(event);
            DragByKeys();
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbTab || event.keyDown.keyCode == kbShiftTab) {
            SelectNext(event.keyDown.keyCode == kbShiftTab);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbCtrlF5 && (flags & (wfMove | wfGrow))) {
            // The key of the move mode, also inside a modal dialog, where
            // no menu or status line command reaches.
            ClearEvent(event);
            DragByKeys();
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
        // For this broadcast infoPtr carries the window number itself, not an address, so it is
        // compared as an integer and must not be dereferenced.
        if (reinterpret_cast<intptr_t>(event.message.infoPtr) == number && number != wnNoNumber &&
            (options & ofSelectable)) {
            Select();
            ClearEvent(event);
        }
    }
}

void TWindow::SetState(uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    // sfActive mirrors sfSelected; calling the TGroup version directly skips this override for the
    // second change.
    if (aState & sfSelected) TGroup::SetState(sfActive, enable);
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) const {
    TView::SizeLimits(min, max);
    min = kMinWinSize;
}

TPoint TWindow::MoveTarget(int x, int y) const {
    // Four columns and the top row stay inside the owner, so the window
    // stays reachable; a window taller than its owner may go up until its
    // bottom row is the owner's last, so that every part of it can be
    // brought into view (and back by its side edges or by keys).
    const int top = std::min(0, owner->size.y - size.y);
    // In an owner of 80 by 25, a window of 20 by 30 may have x from -16 to 76 and y from -5 to 24;
    // one only 10 high has y from 0. The inner std::max keeps the upper bound from falling below
    // top.
    return {std::clamp(x, 4 - size.x, owner->size.x - 4), std::clamp(y, top, std::max(owner->size.y - 1, top))};
}

void TWindow::DragMove(const TEvent& start) {
    if (owner == nullptr) return;
    // The grabbed cell stays under the mouse: grabbed at column 5, with the mouse at owner column
    // 30, the window goes to x 25.
    const TPoint grab = MakeLocal(start.mouse.where);
    SetState(sfDragging, true);
    TEvent e = start;
    while (MouseEvent(e, evMouseMove)) {
        const TPoint m = owner->MakeLocal(e.mouse.where);
        const TPoint to = MoveTarget(m.x - grab.x, m.y - grab.y);
        MoveTo(to.x, to.y);
    }
    SetState(sfDragging, false);
}

void TWindow::DragByKeys() {
    if (owner == nullptr) return;
    // Kept for Esc, since every key press moves or resizes the window at once.
    const TRect saved = GetBounds();
    SetState(sfDragging, true);
    for (;;) {
        TEvent e;
        GetEvent(e);
        if (e.what != evKeyDown) continue;
        const uint16_t k = e.keyDown.keyCode;
        if (k == kbEnter) break;
        if (k == kbEsc) {
            Locate(saved);
            break;
        }
        const int dx = k == kbLeft ? -1 : (k == kbRight ? 1 : 0);
        const int dy = k == kbUp ? -1 : (k == kbDown ? 1 : 0);
        TRect r = GetBounds();
        // Shift+arrow on a window without wfGrow falls through to the move branch, if wfMove is
        // set.
        if ((e.keyDown.controlKeyState & kbShift) && (flags & wfGrow)) {
            r.b.x += dx;
            r.b.y += dy;
        } else if (flags & wfMove) {
            const TPoint to = MoveTarget(r.a.x + dx, r.a.y + dy);
            r.Move(to.x - r.a.x, to.y - r.a.y);
        }
        Locate(r);
    }
    SetState(sfDragging, false);
}

void TWindow::DragGrow(const TEvent& start) {
    if (owner == nullptr) return;
    SetState(sfDragging, true);
    TEvent e = start;
    while (MouseEvent(e, evMouseMove)) {
        TPoint m = owner->MakeLocal(e.mouse.where);
        // The lower right corner is exclusive, so the 1 puts the window's last cell under the
        // mouse: column 29 gives b.x = 30.
        Locate(TRect(origin.x, origin.y, m.x + 1, m.y + 1));
    }
    SetState(sfDragging, false);
}

}  // namespace lorven::tv
