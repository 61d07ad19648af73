// Status line drawing, key bindings and clicks.
#include "tv/status_line.h"

#include "tv/group.h"
#include "tv/hot_keys.h"

namespace lorven::tv {

// Shows the items that belong to the owner's help context and turns their keys and clicks into
// commands. Items picks the definition and Columns places its items; drawing and hit testing share
// that layout, so a click finds what is on screen. A key event is rewritten into a command in
// place, while a click is followed to its release and then posts a new event.
TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> aDefs) : TView(bounds), defs_(std::move(aDefs)) {
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    options = static_cast<uint16_t>(options | ofPreProcess);
    eventMask = static_cast<uint16_t>(eventMask | evBroadcast);
}

TPalette TStatusLine::GetPalette() const { return MenuPalette(); }

const std::vector<TStatusItem>& TStatusLine::Items() const {
    // Static, so that the returned reference stays valid when no definition fits.
    static const std::vector<TStatusItem> kNone;
    const uint16_t ctx = owner != nullptr ? owner->GetHelpCtx() : 0;
    // The first range that holds the context wins, so a narrow range must come before a wider one
    // that overlaps it.
    for (const TStatusDef& def : defs_) {
        if (ctx >= def.min && ctx <= def.max) return def.items;
    }
    return kNone;
}

std::vector<TStatusLine::Column> TStatusLine::Columns() const {
    std::vector<Column> columns;
    int x = 0;
    const std::vector<TStatusItem>& items = Items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const std::string& text = items[static_cast<size_t>(i)].text;
        // An item without text takes no column but still answers to its key. Column keeps the
        // index into Items, so skipped items do not shift the others.
        if (text.empty()) continue;
        // One blank on each side: a text of 7 cells takes 9.
        const int w = CStrLen(text) + 2;
        // Ends at the first item that does not fit, even if a later one would.
        if (x + w > size.x) break;
        columns.push_back({i, x, w});
        x += w;
    }
    return columns;
}

int TStatusLine::ItemsEnd() const {
    const std::vector<Column> columns = Columns();
    return columns.empty() ? 0 : columns.back().x + columns.back().width;
}

int TStatusLine::ItemAt(TPoint global) const {
    const TPoint p = MakeLocal(global);
    if (p.y != 0) return -1;
    for (const Column& c : Columns())
        if (p.x >= c.x && p.x < c.x + c.width) return c.item;
    return -1;
}

void TStatusLine::Draw() { DrawSelected(pressed_); }

void TStatusLine::DrawSelected(int selected) {
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', GetColor(1), size.x);
    const std::vector<TStatusItem>& items = Items();
    for (const Column& c : Columns()) {
        const bool lit = c.item == selected;
        const uint8_t color = GetColor(lit ? 4 : 1);
        b.MoveChar(c.x, ' ', color, c.width);
        b.MoveCStr(c.x + 1, items[static_cast<size_t>(c.item)].text, color, GetColor(lit ? 6 : 3));
    }
    WriteLine(0, 0, size.x, 1, b);
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (IsClick(event)) {
        // The loop overwrites its event, so it runs on a copy and the original is left to be
        // cleared.
        TEvent e = event;
        pressed_ = ItemAt(e.mouse.where);
        DrawView();
        while (MouseEvent(e, evMouseMove)) {
            const int hit = ItemAt(e.mouse.where);
            if (hit != pressed_) {
                pressed_ = hit;
                DrawView();
            }
        }
        // The item under the mouse at release counts, not the one first pressed; releasing
        // elsewhere chooses nothing.
        const int chosen = e.what == evMouseUp ? ItemAt(e.mouse.where) : -1;
        pressed_ = -1;
        DrawView();
        ClearEvent(event);
        if (chosen >= 0) {
            TEvent command;
            command.what = evCommand;
            command.message.command = Items()[static_cast<size_t>(chosen)].command;
            PutEvent(command);
        }
    } else if (event.what == evKeyDown) {
        for (const TStatusItem& item : Items()) {
            // Without the kbNoKey test, items that have no key would match an event carrying that
            // code.
            if (item.keyCode != kbNoKey && item.keyCode == event.keyDown.keyCode) {
                // The event is not cleared, so it travels on as the command.
                event.what = evCommand;
                event.message.command = item.command;
                event.message.infoPtr = nullptr;
                return;
            }
        }
    } else if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
        DrawView();
    }
}

}  // namespace lorven::tv
