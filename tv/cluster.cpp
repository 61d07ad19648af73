// Layout, keys, mouse and data of item clusters.
#include "tv/cluster.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/hot_keys.h"

namespace lorven::tv {

namespace {
// Width of icons such as " [ ] ". An item's label starts this many columns after its column's left
// edge.
constexpr int kIconWidth = 5;
}

TCluster::TCluster(const TRect& bounds, std::vector<std::string> aStrings)
    : TView(bounds), strings(std::move(aStrings)) {
    // ofPostProcess gives the cluster keys that the focused view left unused, which the hot key
    // loop in HandleEvent relies on.
    options = static_cast<uint16_t>(options | ofSelectable | ofFirstClick | ofPostProcess);
    SetCursor(2, 0);
    ShowCursor();
}

TPalette TCluster::GetPalette() const { return ClusterPalette(); }

void TCluster::MovedTo(int) {}

// Left edge of a column, found by adding up the widest label of each column before it, the icon
// and one blank. With two rows and first labels 3 and 5 wide, column 1 starts at 5 + 5 + 1 = 11.
int TCluster::ColumnX(int column) const {
    int x = 0;
    const int rows = std::max(size.y, 1);
    for (int c = 0; c < column; ++c) {
        int widest = 0;
        for (int i = c * rows; i < std::min((c + 1) * rows, Count()); ++i) {
            widest = std::max(widest, CStrLen(strings[static_cast<size_t>(i)]));
        }
        x += widest + kIconWidth + 1;
    }
    return x;
}

// Inverts the layout of DrawBox. The blank after a column still belongs to it; points outside the
// view and empty cells below a short last column give -1.
int TCluster::ItemAt(TPoint local) const {
    if (!GetExtent().Contains(local)) return -1;
    const int rows = std::max(size.y, 1);
    for (int c = 0; c * rows < Count(); ++c) {
        if (local.x >= ColumnX(c) && local.x < ColumnX(c + 1)) {
            const int i = c * rows + local.y;
            return i < Count() ? i : -1;
        }
    }
    return -1;
}

void TCluster::DrawBox(const char* icon, uint8_t marker) {
    const uint8_t normal = GetColor(1);
    const uint8_t selected = GetColor(2);
    const uint8_t hotNormal = GetColor(3);
    const uint8_t hotSelected = GetColor(4);
    const int rows = std::max(size.y, 1);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b(size.x);
        b.MoveChar(0, ' ', normal, size.x);
        for (int c = 0; c * rows < Count(); ++c) {
            const int i = c * rows + y;
            // The last column may be short: five items in three rows leave index 5 empty at column
            // 1, row 2.
            if (i >= Count()) continue;
            const bool lit = i == sel && (state & sfFocused);
            const uint8_t color = lit ? selected : normal;
            const int x = ColumnX(c);
            b.MoveStr(x, icon, color);
            if (Mark(i)) b.PutChar(x + 2, marker);
            b.MoveCStr(x + kIconWidth, strings[static_cast<size_t>(i)], color, lit ? hotSelected : hotNormal);
        }
        WriteLine(0, y, size.x, 1, b);
    }
    // Items run down the columns, so item 4 of three rows is in column 1, row 1; the cursor sits
    // on its mark.
    cursor = TPoint{ColumnX(sel / rows) + 2, sel % rows};
}

void TCluster::Draw() { DrawBox(" [ ] ", 'X'); }

void TCluster::MoveSel(int to) {
    if (Count() == 0) return;
    // Wraps at both ends. C++ remainders keep the sign, hence the second addition: for three
    // items, -1 gives -1 + 3 = 2.
    sel = ((to % Count()) + Count()) % Count();
    MovedTo(sel);
    DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (IsClick(event)) {
        const int item = ItemAt(MakeLocal(event.mouse.where));
        TEvent e = event;
        // Follows the mouse in a copy of the event until the drag ends. The item is pressed only
        // if the button comes up over the item where it went down, so dragging away cancels.
        while (MouseEvent(e, evMouseMove)) {}
        if (item >= 0 && e.what == evMouseUp && ItemAt(MakeLocal(e.mouse.where)) == item) {
            sel = item;
            MovedTo(sel);
            Press(sel);
            DrawView();
        }
        ClearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;
    const bool focused = (state & sfFocused) != 0;
    // Left and Right go to the neighbouring column, or step like Up and
    // Down when there is only one.
    const int column = Count() > size.y ? std::max(size.y, 1) : 1;
    if (focused) {
        switch (event.keyDown.keyCode) {
            case kbUp:
                MoveSel(sel - 1);
                ClearEvent(event);
                return;
            case kbDown:
                MoveSel(sel + 1);
                ClearEvent(event);
                return;
            case kbLeft:
                MoveSel(sel - column);
                ClearEvent(event);
                return;
            case kbRight:
                MoveSel(sel + column);
                ClearEvent(event);
                return;
            case kbSpace:
            case ' ':
                Press(sel);
                DrawView();
                ClearEvent(event);
                return;
            default: break;
        }
    }
    const bool plain = focused || (owner != nullptr && owner->phase == Phase::phPostProcess);
    for (int i = 0; i < Count(); ++i) {
        if (MatchesHotKey(event.keyDown, HotKey(strings[static_cast<size_t>(i)]), plain)) {
            // Takes the focus first, then does the same steps as a click.
            Select();
            sel = i;
            MovedTo(sel);
            Press(sel);
            DrawView();
            ClearEvent(event);
            return;
        }
    }
}

size_t TCluster::DataSize() const { return 2; }

// Stores the low 16 bits, low byte first, whatever the machine's byte order: 0x0102 becomes 02 01.
void TCluster::GetData(uint8_t* record) const {
    record[0] = static_cast<uint8_t>(value & 0xFF);
    record[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Replaces the whole value but leaves sel alone and calls neither Press nor MovedTo.
void TCluster::SetData(const uint8_t* record) {
    value = static_cast<uint32_t>(record[0] | (record[1] << 8));
    DrawView();
}

}  // namespace lorven::tv
