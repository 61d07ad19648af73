// Drawing of window borders and their mouse handles.
#include "tv/frame.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "tv/window.h"

namespace lorven::tv {

namespace {

struct BorderChars {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr BorderChars kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr BorderChars kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};

constexpr uint8_t kCloseMark = 0xFE;   // small square
constexpr uint8_t kZoomMark = 0x18;    // arrow up
constexpr uint8_t kUnzoomMark = 0x12;  // arrow up and down

// Code page 437 has no ellipsis glyph; three dots read the same in every
// terminal.
constexpr std::string_view kCutMark = "...";

// A title wider than Room loses its beginning, not its end: a file's name
// and extension are at the end of its path. The cut falls on any byte, so
// as much of the path shows as fits.
std::string FittedTitle(const std::string& title, size_t room) {
    if (title.size() <= room) return title;
    if (room <= kCutMark.size()) return title.substr(title.size() - room);
    return std::string(kCutMark) + title.substr(title.size() - (room - kCutMark.size()));
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask = static_cast<uint16_t>(eventMask | evBroadcast);
}

TWindow* TFrame::Window() const { return dynamic_cast<TWindow*>(owner); }

TPalette TFrame::GetPalette() const { return FramePalette(); }

void TFrame::Draw() {
    TWindow* w = Window();
    const bool active = owner != nullptr && owner->GetState(sfActive);
    const bool dragging = owner != nullptr && owner->GetState(sfDragging);
    const BorderChars& bc = active && !dragging ? kDouble : kSingle;
    const uint8_t cFrame = GetColor(active ? 2 : 1);
    const uint8_t cIcon = GetColor(3);
    const int width = size.x;

    TDrawBuffer top(width);
    top.MoveChar(0, bc.horizontal, cFrame, width);
    top.PutChar(0, bc.topLeft);
    top.PutChar(width - 1, bc.topRight);
    if (w != nullptr) {
        // Icons and number keep their places whether active or not; the
        // title is centred in the room left between them.
        const bool zoomIcon = (w->flags & wfZoom) && active;
        const std::string num = w->number > 0 ? std::to_string(w->number) : std::string();
        const int numberEnd = (w->flags & wfZoom) ? width - 6 : width - 2;
        const int left = (w->flags & wfClose) ? 5 : 1;
        const int right = numberEnd - static_cast<int>(num.size()) - (num.empty() ? 0 : 1);
        const int room = std::max(right - left - 2, 0);
        const std::string title = FittedTitle(w->title, static_cast<size_t>(room));
        if (!title.empty()) {
            const int len = static_cast<int>(title.size()) + 2;
            const int x = std::clamp((width - len) / 2, left, right - len);
            top.MoveStr(x, " " + title + " ", cFrame);
        }
        if (zoomIcon) {
            TPoint min, max;
            w->SizeLimits(min, max);
            top.MoveStr(width - 5, "[ ]", cIcon);
            top.PutChar(width - 4, w->size == max ? kUnzoomMark : kZoomMark);
        }
        top.MoveStr(numberEnd - static_cast<int>(num.size()), num, cFrame);
        if ((w->flags & wfClose) && active) {
            top.MoveStr(2, "[ ]", cIcon);
            top.PutChar(3, kCloseMark);
        }
    }
    WriteLine(0, 0, width, 1, top);

    TDrawBuffer middle(width);
    middle.MoveChar(0, ' ', cFrame, width);
    middle.PutChar(0, bc.vertical);
    middle.PutChar(width - 1, bc.vertical);
    WriteLine(0, 1, width, size.y - 2, middle);

    TDrawBuffer bottom(width);
    bottom.MoveChar(0, bc.horizontal, cFrame, width);
    bottom.PutChar(0, bc.bottomLeft);
    bottom.PutChar(width - 1, bc.bottomRight);
    if (w != nullptr && (w->flags & wfGrow) && active) {
        bottom.MoveChar(width - 2, kSingle.horizontal, cIcon, 1);
        bottom.MoveChar(width - 1, kSingle.bottomRight, cIcon, 1);
    }
    WriteLine(0, size.y - 1, width, 1, bottom);
}

// Closing or zooming waits for the next event round: the window may be
// freed by it, so nothing of it may still be on the call stack.
void TFrame::PostCommand(uint16_t command) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = owner;
    PutEvent(e);
}

bool TFrame::TrackIcon(TEvent& event, int left, int right) {
    TEvent e = event;
    bool inside = true;
    while (MouseEvent(e, evMouseMove)) {
        TPoint p = MakeLocal(e.mouse.where);
        inside = p.y == 0 && p.x >= left && p.x <= right;
    }
    if (e.what == evMouseUp) {
        TPoint p = MakeLocal(e.mouse.where);
        inside = p.y == 0 && p.x >= left && p.x <= right;
    }
    return e.what == evMouseUp && inside;
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    TWindow* w = Window();
    if (!IsClick(event) || w == nullptr) return;
    const TPoint p = MakeLocal(event.mouse.where);
    const bool active = owner->GetState(sfActive);
    if (p.y == 0) {
        if ((w->flags & wfClose) && active && p.x >= 2 && p.x <= 4) {
            if (TrackIcon(event, 2, 4)) PostCommand(cmClose);
            ClearEvent(event);
            return;
        }
        const bool onZoom = (w->flags & wfZoom) && active && p.x >= size.x - 5 && p.x <= size.x - 3;
        if (onZoom || ((w->flags & wfZoom) && event.mouse.doubleClick)) {
            if (!onZoom || TrackIcon(event, size.x - 5, size.x - 3)) PostCommand(cmZoom);
            ClearEvent(event);
            return;
        }
        if (w->flags & wfMove) w->DragMove(event);
        ClearEvent(event);
    } else if (p.y == size.y - 1 && p.x >= size.x - 2 && (w->flags & wfGrow)) {
        w->DragGrow(event);
        ClearEvent(event);
    } else if ((p.x == 0 || p.x == size.x - 1 || p.y == size.y - 1) && (w->flags & wfMove)) {
        // The other edges move the window too: the only handle left of a
        // window whose top row has gone above its owner.
        w->DragMove(event);
        ClearEvent(event);
    }
}

}  // namespace lorven::tv
