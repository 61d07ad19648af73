// Drawing and the keyboard and mouse loop of drop-down menu boxes.
#include "tv/menu_box.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/hot_keys.h"
#include "tv/menu_bar.h"

namespace lorven::tv {

namespace {
// Shows a framed list of menu items and runs it as a loop until it can report a MenuOutcome. Run
// moves current_ by key or mouse and calls Choose, which either yields a command or inserts a
// nested box and runs that in turn. A nested box that is cancelled or left returns control to its
// parent; its other outcomes pass up through each level to the menu bar. The caller inserts the
// box into the owner before Run and destroys it afterwards.
constexpr uint8_t kSubMenuMark = 0x10;
}

TPoint TMenuBox::BoxSize(const std::vector<TMenuItem>& items) {
    int width = 10;
    for (const TMenuItem& item : items) {
        if (item.IsSeparator()) continue;
        // The 6 extra cells hold the frame and the blanks around the name, which is drawn from
        // cell 2. A name of 4 with a hint of 5 needs 4 + 6 + 5 + 2 = 17 cells.
        int w = CStrLen(item.name) + 6;
        if (!item.param.empty()) w += CStrLen(item.param) + 2;
        if (item.IsSubMenu()) w += 2;
        width = std::max(width, w);
    }
    return {width, static_cast<int>(items.size()) + 2};
}

TMenuBox::TMenuBox(TPoint where, const TRect& area, const std::vector<TMenuItem>& items, TMenuBar* bar)
    : TView(TRect(0, 0, 1, 1)), items_(items), bar_(bar) {
    // The same shadow as windows and dialogs cast.
    state = static_cast<uint16_t>(state | sfShadow);
    const TPoint s = BoxSize(items);
    // The box is pushed back inside the area: a width of 17 wanted at 70 in an area ending at 80
    // starts at 63. The outer max wins when the box is wider than the area, so its left edge stays
    // visible.
    const int x = std::max(area.a.x, std::min(where.x, area.b.x - s.x));
    const int y = std::max(area.a.y, std::min(where.y, area.b.y - s.y));
    SetBounds(TRect(x, y, x + s.x, y + s.y));
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        // Disabled items can be lit as well, since only separators are skipped; Choose is what
        // refuses them.
        if (Selectable(i)) {
            current_ = i;
            break;
        }
    }
}

TPalette TMenuBox::GetPalette() const { return MenuPalette(); }

bool TMenuBox::Selectable(int i) const {
    return i >= 0 && i < static_cast<int>(items_.size()) && !items_[static_cast<size_t>(i)].IsSeparator();
}

void TMenuBox::Draw() {
    const uint8_t normal = GetColor(1);
    TDrawBuffer top(size.x);
    top.MoveChar(0, 0xC4, normal, size.x);
    top.PutChar(0, 0xDA);
    top.PutChar(size.x - 1, 0xBF);
    WriteLine(0, 0, size.x, 1, top);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const TMenuItem& item = items_[static_cast<size_t>(i)];
        TDrawBuffer b(size.x);
        if (item.IsSeparator()) {
            b.MoveChar(0, 0xC4, normal, size.x);
            b.PutChar(0, 0xC3);
            b.PutChar(size.x - 1, 0xB4);
        } else {
            const bool lit = i == current_;
            const uint8_t color = GetColor(item.disabled ? (lit ? 5 : 2) : (lit ? 4 : 1));
            const uint8_t hot = GetColor(item.disabled ? (lit ? 5 : 2) : (lit ? 6 : 3));
            b.MoveChar(0, ' ', color, size.x);
            // The side frame is drawn over the filled row in the normal colour, so the highlight
            // does not spread to it.
            b.MoveChar(0, 0xB3, normal, 1);
            b.MoveChar(size.x - 1, 0xB3, normal, 1);
            b.MoveCStr(2, item.name, color, hot);
            if (item.IsSubMenu()) b.PutChar(size.x - 3, kSubMenuMark);
            if (!item.param.empty()) b.MoveStr(size.x - 2 - CStrLen(item.param), item.param, color);
        }
        WriteLine(0, i + 1, size.x, 1, b);
    }
    TDrawBuffer bottom(size.x);
    bottom.MoveChar(0, 0xC4, normal, size.x);
    bottom.PutChar(0, 0xC0);
    bottom.PutChar(size.x - 1, 0xD9);
    WriteLine(0, size.y - 1, size.x, 1, bottom);
}

void TMenuBox::Step(int direction) {
    const int n = static_cast<int>(items_.size());
    int i = current_;
    // At most n tries, so a box of nothing but separators ends the search with current_ unchanged.
    for (int tries = 0; tries < n; ++tries) {
        i = ((i + direction) % n + n) % n;
        if (Selectable(i)) {
            current_ = i;
            return;
        }
    }
}

int TMenuBox::ItemAt(TPoint global) const {
    const TPoint p = MakeLocal(global);
    // Row 0 is the top frame, so item i lies on row i + 1; the side frames belong to no item.
    if (p.x <= 0 || p.x >= size.x - 1 || p.y < 1 || p.y > static_cast<int>(items_.size())) return -1;
    return Selectable(p.y - 1) ? p.y - 1 : -1;
}

// Returns true when the whole menu is finished and `outcome` is filled in. False means that this
// box stays open: the item cannot be chosen, or its nested box was closed by Esc or Left.
bool TMenuBox::Choose(MenuOutcome& outcome) {
    if (!Selectable(current_)) return false;
    const TMenuItem& item = items_[static_cast<size_t>(current_)];
    if (item.disabled) return false;
    if (!item.IsSubMenu()) {
        outcome = {MenuOutcome::mkCommand, item.command, -1};
        return true;
    }
    auto* sub =
        new TMenuBox(TPoint{origin.x + size.x - 2, origin.y + current_ + 1}, owner->GetExtent(), item.subMenu, bar_);
    owner->Insert(sub);
    MenuOutcome inner = sub->Run(false);
    Destroy(sub);
    if (inner.kind == MenuOutcome::mkCancel || inner.kind == MenuOutcome::mkLeft) return false;
    outcome = inner;
    return true;
}

MenuOutcome TMenuBox::Run(bool byMouse) {
    MenuOutcome outcome;
    // With the mouse, nothing is lit until the pointer reaches an item.
    if (byMouse) current_ = -1;
    DrawView();
    for (;;) {
        TEvent e;
        GetEvent(e);
        if (e.what == evKeyDown) {
            const uint16_t k = e.keyDown.keyCode;
            if (k == kbUp || k == kbDown) {
                Step(k == kbUp ? -1 : 1);
            } else if (k == kbHome || k == kbEnd) {
                // Starts one place outside the list so that Step lands on the first or last item
                // that is not a separator.
                current_ = k == kbHome ? -1 : static_cast<int>(items_.size());
                Step(k == kbHome ? 1 : -1);
            } else if (k == kbEnter) {
                if (Choose(outcome)) return outcome;
            } else if (k == kbEsc) {
                return {MenuOutcome::mkCancel, 0, -1};
            } else if (k == kbLeft || k == kbRight) {
                // Right opens a submenu if one is lit; otherwise it ends this box and moves the
                // bar to the next title.
                if (k == kbRight && Selectable(current_) && items_[static_cast<size_t>(current_)].IsSubMenu()) {
                    if (Choose(outcome)) return outcome;
                } else {
                    return {k == kbLeft ? MenuOutcome::mkLeft : MenuOutcome::mkRight, 0, -1};
                }
            } else {
                const int hit = FindHotLetter(items_, e.keyDown);
                if (hit >= 0) {
                    current_ = hit;
                    if (Choose(outcome)) return outcome;
                } else if (const TMenuItem* item = FindKeyItem(bar_->Items(), k)) {
                    return {MenuOutcome::mkCommand, item->command, -1};
                }
            }
        } else if (e.what & evMouse) {
            const bool pressed = IsClick(e) || (e.what == evMouseMove && e.mouse.buttons != 0);
            const int hit = ItemAt(e.mouse.where);
            // The frame and separators count as inside, so a click on them does not close the
            // menu.
            if (hit >= 0 || MouseInView(e.mouse.where)) {
                if (hit >= 0 && (pressed || e.what == evMouseMove || e.what == evMouseUp)) current_ = hit;
                // Items are chosen on release, not on press, so one can press on the bar, drag
                // down and let go on an item.
                if (e.what == evMouseUp && hit >= 0 && Choose(outcome)) return outcome;
            } else if (bar_ != nullptr && bar_->MouseInView(e.mouse.where)) {
                const int item = bar_->ItemAt(e.mouse.where);
                // Dragging to another title switches boxes, while a fresh click on the current
                // title closes the menu. A mere release on the bar does nothing, so the click that
                // opened the box leaves it open.
                if (pressed && item >= 0 && item != bar_->Current()) return {MenuOutcome::mkBarItem, 0, item};
                if (IsClick(e) && item == bar_->Current()) return {MenuOutcome::mkClose, 0, -1};
            } else if (IsClick(e)) {
                // The click is put back before closing, so it still reaches whatever lies under
                // it.
                PutEvent(e);
                return {MenuOutcome::mkClose, 0, -1};
            }
        }
        DrawView();
    }
}

}  // namespace lorven::tv
