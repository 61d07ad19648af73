// Scroll bar drawing, value clamping, mouse parts and keys.
#include "tv/scroll_bar.h"

#include <algorithm>

#include "tv/group.h"

namespace lorven::tv {

namespace {
// Holds a value within a range and shows it as a thumb on a track. Wheel, clicks, dragging and
// keys each work out a target and hand it to SetValue, and through it to SetParams, which clamps,
// redraws and tells the owner. ThumbPos turns the value into a cell and DragThumb turns a cell
// back into a value, so the two formulas must change together.
constexpr uint8_t kTrack = 0xB1;
constexpr uint8_t kThumb = 0xFE;
constexpr uint8_t kUp = 0x1E, kDown = 0x1F, kLeft = 0x11, kRight = 0x10;
constexpr int kWheelLines = 3;
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    growMode = Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
    eventMask = static_cast<uint16_t>(eventMask | evMouse);
}

TPalette TScrollBar::GetPalette() const { return ScrollBarPalette(); }

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // std::clamp needs a lower bound not above the upper one. A scroller whose area is smaller
    // than its view passes a negative maximum, which becomes an empty range here.
    aMax = std::max(aMax, aMin);
    aValue = std::clamp(aValue, aMin, aMax);
    const int old = value;
    if (aValue != value || aMin != minVal || aMax != maxVal) {
        value = aValue;
        minVal = aMin;
        maxVal = aMax;
        DrawView();
    }
    // A step of at least 1 keeps arrows and paging from standing still. Steps are not drawn, so
    // changing them needs no redraw.
    pgStep = std::max(aPgStep, 1);
    arStep = std::max(aArStep, 1);
    // Sent last, so that a receiver reading the bar finds all its fields updated. A change of
    // range alone sends nothing.
    if (old != value) Message(owner, evBroadcast, cmScrollBarChanged, this);
}

void TScrollBar::SetValue(int aValue) { SetParams(aValue, minVal, maxVal, pgStep, arStep); }

// Three cells are the least that hold two arrows and a thumb.
int TScrollBar::Length() const { return std::max(Vertical() ? size.y : size.x, 3); }

int TScrollBar::ThumbPos() const {
    const int range = maxVal - minVal;
    // An empty range would divide by zero below.
    if (range == 0) return 1;
    // Adding half the range rounds to the nearest cell. With length 10, range 0 to 100 and value
    // 50 this is (350 + 50) / 100 + 1 = 5, within the track cells 1 to 8.
    return ((value - minVal) * (Length() - 3) + range / 2) / range + 1;
}

void TScrollBar::Draw() {
    const int len = Length();
    TDrawBuffer b(len);
    b.MoveChar(0, kTrack, GetColor(1), len);
    b.MoveChar(0, Vertical() ? kUp : kLeft, GetColor(2), 1);
    b.MoveChar(len - 1, Vertical() ? kDown : kRight, GetColor(2), 1);
    if (maxVal > minVal) b.MoveChar(ThumbPos(), kThumb, GetColor(3), 1);
    if (Vertical()) {
        // The buffer is laid out as a row, so a vertical bar is written one cell per line.
        for (int y = 0; y < size.y; ++y) {
            TDrawBuffer cell(1);
            cell.MoveChar(0, b.At(y).ch, b.At(y).attr, 1);
            WriteLine(0, y, 1, 1, cell);
        }
    } else {
        WriteLine(0, 0, size.x, 1, b);
    }
}

TScrollBar::Part TScrollBar::PartAt(TPoint local) const {
    // StepBy ignores this part, and a held button stops repeating once the mouse is off the bar.
    if (!GetExtent().Contains(local)) return Part::none;
    const int pos = Vertical() ? local.y : local.x;
    if (pos == 0) return Part::upArrow;
    if (pos >= Length() - 1) return Part::downArrow;
    const int thumb = ThumbPos();
    if (pos == thumb) return Part::thumb;
    return pos < thumb ? Part::pageUp : Part::pageDown;
}

void TScrollBar::StepBy(Part part) {
    switch (part) {
        case Part::upArrow: SetValue(value - arStep); break;
        case Part::downArrow: SetValue(value + arStep); break;
        case Part::pageUp: SetValue(value - pgStep); break;
        case Part::pageDown: SetValue(value + pgStep); break;
        default: break;
    }
}

void TScrollBar::DragThumb(TEvent& event) {
    while (MouseEvent(event, evMouseMove)) {
        TPoint p = MakeLocal(event.mouse.where);
        // Dragging past an arrow counts as the nearest track cell, so the ends of the range stay
        // easy to reach.
        const int pos = std::clamp(Vertical() ? p.y : p.x, 1, Length() - 2);
        // A bar of length 3 has a single track cell; the minimum of 1 avoids a division by zero.
        const int span = std::max(Length() - 3, 1);
        // The reverse of ThumbPos, rounded as well: with length 10 and range 0 to 100, cell 5
        // gives 403 / 7 = 57, which ThumbPos puts back on cell 5.
        SetValue(minVal + ((pos - 1) * (maxVal - minVal) + span / 2) / span);
    }
}

void TScrollBar::HandleKey(TEvent& event) {
    const uint16_t k = event.keyDown.keyCode;
    int target = value;
    if (Vertical()) {
        switch (k) {
            case kbUp: target = value - arStep; break;
            case kbDown: target = value + arStep; break;
            case kbPgUp: target = value - pgStep; break;
            case kbPgDn: target = value + pgStep; break;
            case kbCtrlPgUp: target = minVal; break;
            case kbCtrlPgDn: target = maxVal; break;
            // Returns before ClearEvent, so a key the bar does not use stays available to other
            // views.
            default: return;
        }
    } else {
        switch (k) {
            case kbLeft: target = value - arStep; break;
            case kbRight: target = value + arStep; break;
            case kbCtrlLeft: target = value - pgStep; break;
            case kbCtrlRight: target = value + pgStep; break;
            case kbHome: target = minVal; break;
            case kbEnd: target = maxVal; break;
            default: return;
        }
    }
    SetValue(target);
    ClearEvent(event);
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if ((event.what & evMouse) && event.mouse.wheel != mwNone) {
        SetValue(value + (event.mouse.wheel == mwUp ? -kWheelLines : kWheelLines) * arStep);
        ClearEvent(event);
    } else if (event.what == evMouseDown) {
        // The view the bar belongs to takes the focus, as a click on it would.
        Message(owner, evBroadcast, cmScrollBarClicked, this);
        const Part part = PartAt(MakeLocal(event.mouse.where));
        if (part == Part::thumb) {
            DragThumb(event);
        } else {
            StepBy(part);
            while (MouseEvent(event, evMouseAuto)) {
                // Repeats just while the mouse is on the part first pressed. Paging thus stops
                // when the thumb arrives under the mouse, as PartAt then gives another part.
                if (event.what == evMouseAuto && PartAt(MakeLocal(event.mouse.where)) == part) StepBy(part);
            }
        }
        ClearEvent(event);
    } else if (event.what == evKeyDown && GetState(sfVisible)) {
        HandleKey(event);
    }
}

}  // namespace lorven::tv
