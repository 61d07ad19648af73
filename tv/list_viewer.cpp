// Drawing, keys, mouse and scroll bars of lists of items in columns.
#include "tv/list_viewer.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/scroll_bar.h"

namespace lorven::tv {

namespace {
// Shows a range of items in columns filled from top to bottom and keeps one of them focused.
// Movement by keys, mouse or scroll bars becomes an item number for FocusItemNum, which clamps it
// and calls the virtual FocusItem; that scrolls through topItem, sets both bars and redraws. When
// a bar broadcasts a change, HandleEvent sends its value down the same path unless it equals
// focused. A new range or size refreshes the bars' limits before the focus is set again.
constexpr uint8_t kDivider = 0xB3;
constexpr int kWheelItems = 3;
}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), numCols(std::max(aNumCols, 1)) {
    options = static_cast<uint16_t>(options | ofFirstClick | ofSelectable);
    eventMask = static_cast<uint16_t>(eventMask | evBroadcast);
    UpdateScrollBars();
}

TPalette TListViewer::GetPalette() const { return ListViewerPalette(); }

std::string TListViewer::GetText(int /*item*/, int /*maxLen*/) const { return {}; }

void TListViewer::UpdateScrollBars() {
    const int last = std::max(range - 1, 0);
    if (vScrollBar != nullptr) {
        // A single column pages by one row less than it shows, so one row stays in sight: 10 rows
        // give a page of 9. Three columns of 10 rows page by 30, and the horizontal bar's arrow
        // step is then 10, one column.
        const int page = numCols == 1 ? size.y - 1 : PageItems();
        vScrollBar->SetParams(focused, 0, last, page, 1);
    }
    if (hScrollBar != nullptr) hScrollBar->SetParams(focused, 0, last, PageItems(), std::max(size.y, 1));
}

void TListViewer::SetRange(int aRange) {
    range = std::max(aRange, 0);
    if (focused >= range) focused = 0;
    if (topItem >= range) topItem = 0;
    UpdateScrollBars();
    FocusItemNum(focused);
    DrawView();
}

// Does not clamp `item`; FocusItemNum does. Starting from topItem 0, one column of 5 rows scrolls
// just far enough for item 7 by setting topItem to 3. Three columns of 5 rows move by whole
// columns: item 17 gives 17 - 2 - 10 = 5, which puts it in the last column.
void TListViewer::FocusItem(int item) {
    focused = item;
    if (size.y > 0) {
        if (item < topItem) {
            topItem = numCols == 1 ? item : item - item % size.y;
        } else if (item >= topItem + PageItems()) {
            topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (numCols - 1);
        }
        topItem = std::max(topItem, 0);
    }
    // `focused` is already stored here, so a change broadcast carrying the same value is ignored
    // by HandleEvent instead of focusing again.
    if (vScrollBar != nullptr) vScrollBar->SetValue(item);
    if (hScrollBar != nullptr) hScrollBar->SetValue(item);
    DrawView();
}

void TListViewer::FocusItemNum(int item) {
    // An empty list must leave before the clamp, whose upper bound would be -1, below its lower
    // bound.
    if (range == 0) {
        focused = topItem = 0;
        DrawView();
        return;
    }
    FocusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::SelectItem(int /*item*/) { Message(owner, evBroadcast, cmListItemSelected, this); }

int TListViewer::ItemAt(TPoint local) const {
    if (local.x < 0 || local.y < 0 || local.x >= size.x || local.y >= size.y) return -1;
    // With 30 cells, 2 columns and 10 rows, a column is 16 cells wide, so the point (20, 3) gives
    // 0 + 1 * 10 + 3 = 13 when topItem is 0.
    const int item = topItem + local.x / ColumnWidth() * size.y + local.y;
    return item < range ? item : -1;
}

void TListViewer::Draw() {
    const bool active = GetState(sfSelected | sfActive);
    const uint8_t normal = GetColor(active ? 1 : 2);
    const int colWidth = ColumnWidth();
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b(size.x);
        for (int col = 0; col < numCols; ++col) {
            const int item = topItem + col * size.y + y;
            const int x = col * colWidth;
            uint8_t color = normal;
            if (item < range && active && item == focused) {
                color = GetColor(3);
                SetCursor(x + 1, y);
            } else if (item < range && IsSelected(item)) {
                color = GetColor(4);
            }
            b.MoveChar(x, ' ', color, colWidth);
            // The last column may be a cell narrower than the others.
            const int textWidth = std::min(colWidth - 2, size.x - x - 1);
            if (item < range) {
                b.MoveStr(x + 1, GetText(item, textWidth), color);
            } else if (item == 0) {
                // Item 0 is outside the range only when the list is empty, so the mark shows once,
                // in the first cell.
                b.MoveStr(x + 1, "<empty>", GetColor(1));
            }
            b.MoveChar(x + colWidth - 1, kDivider, GetColor(5), 1);
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

bool TListViewer::HandleKey(uint16_t keyCode) {
    switch (keyCode) {
        case kbUp: FocusItemNum(focused - 1); return true;
        case kbDown: FocusItemNum(focused + 1); return true;
        // Left and Right step a column; a single column leaves them to others.
        case kbLeft:
            if (numCols == 1) return false;
            FocusItemNum(focused - size.y);
            return true;
        case kbRight:
            if (numCols == 1) return false;
            FocusItemNum(focused + size.y);
            return true;
        case kbPgUp: FocusItemNum(focused - PageItems()); return true;
        case kbPgDn: FocusItemNum(focused + PageItems()); return true;
        // Home and End go to the ends of the list, as in most lists today.
        case kbHome:
        case kbCtrlPgUp: FocusItemNum(0); return true;
        case kbEnd:
        case kbCtrlPgDn: FocusItemNum(range - 1); return true;
        case kbSpace:
            if (range > 0) SelectItem(focused);
            return true;
        default: return false;
    }
}

void TListViewer::TrackMouse(TEvent& event) {
    const int first = ItemAt(MakeLocal(event.mouse.where));
    if (first >= 0) FocusItemNum(first);
    if (event.mouse.doubleClick) {
        if (first >= 0) SelectItem(first);
        return;
    }
    TEvent e = event;
    // While the button is held above or below the view, each event moves the focus one item;
    // evMouseAuto keeps this going when the mouse rests.
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
        const TPoint local = MakeLocal(e.mouse.where);
        if (local.y < 0) {
            FocusItemNum(focused - 1);
        } else if (local.y >= size.y) {
            FocusItemNum(focused + 1);
        } else if (const int item = ItemAt(local); item >= 0) {
            FocusItemNum(item);
        }
    }
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Wheel turns arrive as evMouseDown too, so they are taken out before the test for clicks.
    if (event.what == evMouseDown && event.mouse.wheel != mwNone) {
        const int step = numCols > 1 ? size.y : kWheelItems;
        FocusItemNum(focused + (event.mouse.wheel == mwUp ? -step : step));
        ClearEvent(event);
    } else if (IsClick(event)) {
        TrackMouse(event);
        ClearEvent(event);
    } else if (event.what == evKeyDown && (state & sfSelected) && HandleKey(event.keyDown.keyCode)) {
        ClearEvent(event);
    } else if (event.what == evBroadcast && (options & ofSelectable) && event.message.infoPtr != nullptr &&
               (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        // The null test on infoPtr comes first because an absent bar is also null and would match
        // it, leaving `bar` null here.
        auto* bar = static_cast<TScrollBar*>(event.message.infoPtr);
        if (event.message.command == cmScrollBarClicked) {
            Select();
        } else if (event.message.command == cmScrollBarChanged && bar->value != focused) {
            FocusItemNum(bar->value);
        }
    }
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    // Page sizes depend on the new size, and focusing again scrolls the focused item back into
    // view if the view shrank.
    UpdateScrollBars();
    FocusItemNum(focused);
}

void TListViewer::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfVisible)) {
        for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
            if (bar == nullptr) continue;
            if (GetState(sfVisible)) {
                bar->Show();
            } else {
                bar->Hide();
            }
        }
        DrawView();
    }
}

}  // namespace lorven::tv
