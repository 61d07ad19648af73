// The menu bar on the top row: F10, Alt-letters and clicks open its
// drop-down boxes; the key codes of its items work as hot keys.
#pragma once

#include <vector>

#include "tv/menu.h"
#include "tv/view.h"

namespace lorven::tv {

class TMenuBar : public TView {
public:
    TMenuBar(const TRect& bounds, std::vector<TMenuItem> aItems);

    const std::vector<TMenuItem>& Items() const { return items_; }
    // The highlighted item while the menu runs, or -1.
    int Current() const { return current_; }
    // The bar item under a screen point, or -1.
    int ItemAt(TPoint global) const;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

private:
    TRect ItemRect(int item) const;
    int Step(int from, int direction) const;
    // Runs the menu from `item`; opens its box at once when `open`.
    void Activate(int item, bool open, bool byMouse);
    void OpenBox(bool& open, bool& byMouse);

    std::vector<TMenuItem> items_;
    int current_ = -1;
    uint16_t chosen_ = 0;
    bool done_ = false;
};

}  // namespace lorven::tv
