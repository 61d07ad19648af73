// Menu bar drawing, hot keys, and the loop that moves between its boxes.
#include "tv/menu_bar.h"

#include "tv/group.h"
#include "tv/hot_keys.h"
#include "tv/menu_box.h"

namespace lorven::tv {

// Draws a row of menu titles and runs the menu as a loop of its own until a command is chosen or
// the menu is closed. HandleEvent starts Activate, which reads events itself and calls OpenBox
// while a box should be down. OpenBox turns the outcome of the box into changes of current_,
// chosen_ and done_, which steer the loop. The chosen command is posted as an event only after the
// loop ends. ofPreProcess lets the bar see keys before the focused view.
TMenuBar::TMenuBar(const TRect& bounds, std::vector<TMenuItem> aItems) : TView(bounds), items_(std::move(aItems)) {
    growMode = gfGrowHiX;
    options = static_cast<uint16_t>(options | ofPreProcess);
}

TPalette TMenuBar::GetPalette() const { return MenuPalette(); }

TRect TMenuBar::ItemRect(int item) const {
    int x = 1;
    for (int i = 0; i < item; ++i) x += CStrLen(items_[static_cast<size_t>(i)].name) + 2;
    // Each title takes its shown length plus a blank on both sides. Two titles of 4 characters
    // cover cells 1 to 6 and 7 to 12, as the right edge is exclusive.
    return TRect(x, 0, x + CStrLen(items_[static_cast<size_t>(item)].name) + 2, 1);
}

int TMenuBar::ItemAt(TPoint global) const {
    const TPoint p = MakeLocal(global);
    if (p.y != 0) return -1;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        if (ItemRect(i).Contains(p)) return i;
    }
    return -1;
}

void TMenuBar::Draw() {
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', GetColor(1), size.x);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const TMenuItem& item = items_[static_cast<size_t>(i)];
        const TRect r = ItemRect(i);
        if (r.b.x > size.x) break;
        const bool lit = i == current_;
        const uint8_t color = GetColor(item.disabled ? (lit ? 5 : 2) : (lit ? 4 : 1));
        const uint8_t hot = GetColor(item.disabled ? (lit ? 5 : 2) : (lit ? 6 : 3));
        b.MoveChar(r.a.x, ' ', color, r.Width());
        b.MoveCStr(r.a.x + 1, item.name, color, hot);
    }
    WriteLine(0, 0, size.x, 1, b);
}

int TMenuBar::Step(int from, int direction) const {
    const int n = static_cast<int>(items_.size());
    // Adding n before the second remainder keeps the result from going negative: from 0 to the
    // left among 5 items gives (-1 + 5) % 5 = 4. The list must not be empty, which Activate
    // checks.
    return ((from + direction) % n + n) % n;
}

void TMenuBar::OpenBox(bool& open, bool& byMouse) {
    const TMenuItem& item = items_[static_cast<size_t>(current_)];
    if (!item.IsSubMenu()) {
        chosen_ = item.command;
        done_ = true;
        return;
    }
    const TPoint base = MakeGlobal({0, 0});
    const TPoint ownerBase = owner->MakeGlobal({0, 0});
    // The box is inserted into the owner, so its place is given in the owner's coordinates: one
    // row below the bar and one cell left of the title's area.
    const TPoint where{base.x - ownerBase.x + ItemRect(current_).a.x - 1, base.y - ownerBase.y + 1};
    auto* box = new TMenuBox(where, owner->GetExtent(), item.subMenu, this);
    owner->Insert(box);
    const MenuOutcome outcome = box->Run(byMouse);
    Destroy(box);
    // A neighbour reached with Left or Right then opens with its first item lit; only mkBarItem, a
    // mouse move along the bar, sets this again.
    byMouse = false;
    switch (outcome.kind) {
        case MenuOutcome::mkCommand:
            chosen_ = outcome.command;
            done_ = true;
            break;
        // `open` stays true here, so the next turn of Activate's loop opens the neighbour's box at
        // once.
        case MenuOutcome::mkLeft: current_ = Step(current_, -1); break;
        case MenuOutcome::mkRight: current_ = Step(current_, 1); break;
        // Cancel closes just the box; the loop goes on with the title still lit and waits for keys
        // on the bar.
        case MenuOutcome::mkCancel: open = false; break;
        case MenuOutcome::mkClose: done_ = true; break;
        case MenuOutcome::mkBarItem:
            current_ = outcome.barItem;
            byMouse = true;
            break;
    }
}

void TMenuBar::Activate(int item, bool open, bool byMouse) {
    if (items_.empty() || owner == nullptr) return;
    current_ = item;
    chosen_ = 0;
    done_ = false;
    while (!done_) {
        DrawView();
        if (open) {
            OpenBox(open, byMouse);
            continue;
        }
        TEvent e;
        GetEvent(e);
        if (e.what == evKeyDown) {
            const uint16_t k = e.keyDown.keyCode;
            if (k == kbLeft || k == kbRight) {
                current_ = Step(current_, k == kbLeft ? -1 : 1);
            } else if (k == kbDown || k == kbEnter) {
                open = true;
            } else if (k == kbEsc || k == kbF10) {
                done_ = true;
            } else {
                const int hit = FindHotLetter(items_, e.keyDown);
                if (hit >= 0) {
                    current_ = hit;
                    open = true;
                } else if (const TMenuItem* found = FindKeyItem(items_, k)) {
                    chosen_ = found->command;
                    done_ = true;
                }
            }
        } else if (IsClick(e)) {
            const int hit = ItemAt(e.mouse.where);
            if (hit >= 0) {
                current_ = hit;
                open = true;
                byMouse = true;
            } else {
                // A click outside the bar goes back into the queue, so the view under it can still
                // receive it once the menu has closed.
                PutEvent(e);
                done_ = true;
            }
        }
    }
    // The highlight is gone before the command is posted, so its handler finds the menu already
    // closed. A chosen_ of 0 means that nothing was picked.
    current_ = -1;
    DrawView();
    if (chosen_ != 0) {
        TEvent command;
        command.what = evCommand;
        command.message.command = chosen_;
        PutEvent(command);
    }
}

void TMenuBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (IsClick(event)) {
        const int hit = ItemAt(event.mouse.where);
        if (hit >= 0) {
            ClearEvent(event);
            Activate(hit, true, true);
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbF10) {
            ClearEvent(event);
            Activate(0, false, false);
            return;
        }
        // Only Alt letters count while the menu is closed; plain letters must pass on to the
        // focused view as text.
        const int hit = FindHotLetter(items_, GetAltChar(event.keyDown.keyCode));
        if (hit >= 0) {
            ClearEvent(event);
            Activate(hit, true, false);
        } else if (const TMenuItem* item = FindKeyItem(items_, event.keyDown.keyCode)) {
            // The key event is turned into the command in place, so the views after the bar
            // receive the command instead of the key.
            event.what = evCommand;
            event.message.command = item->command;
            event.message.infoPtr = nullptr;
        }
    } else if (event.what == evCommand && event.message.command == cmMenu) {
        ClearEvent(event);
        Activate(0, false, false);
    }
}

}  // namespace lorven::tv
