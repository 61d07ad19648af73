// A drop-down box of menu items, run by its own loop until an item is
// chosen or the user leaves it.
#pragma once

#include <vector>

#include "tv/menu.h"
#include "tv/view.h"

namespace lorven::tv {

class TMenuBar;

// How a menu box was left.
struct MenuOutcome {
    enum Kind { mkCommand, mkLeft, mkRight, mkCancel, mkClose, mkBarItem } kind = mkCancel;
    uint16_t command = 0;
    int barItem = -1;  // for barItem: the menu bar item the mouse went to
};

class TMenuBox : public TView {
public:
    // Placed with its top left corner at `where` in the owner it will be
    // inserted into, moved left or up as far as needed to fit `area`.
    TMenuBox(TPoint where, const TRect& area, const std::vector<TMenuItem>& items, TMenuBar* bar);

    // Runs the box; the box must be inserted into a group first.
    MenuOutcome Run(bool byMouse);

    void Draw() override;
    TPalette GetPalette() const override;

    static TPoint BoxSize(const std::vector<TMenuItem>& items);

private:
    bool Selectable(int i) const;
    void Step(int direction);
    int ItemAt(TPoint global) const;
    // Opens a submenu or returns the command of the current item.
    bool Choose(MenuOutcome& outcome);

    const std::vector<TMenuItem>& items_;
    TMenuBar* bar_;
    int current_ = -1;
};

}  // namespace lorven::tv
