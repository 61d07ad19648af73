// The status line on the bottom row: items of "~key~ text" that answer to
// their key codes and to clicks, chosen by the focused view's help context.
#pragma once

#include <string>
#include <vector>

#include "tv/view.h"

namespace lorven::tv {

struct TStatusItem {
    std::string text;  // empty: the key works but shows nothing
    uint16_t keyCode = kbNoKey;
    uint16_t command = 0;
};

struct TStatusDef {
    uint16_t min = 0;
    uint16_t max = 0xFFFF;
    std::vector<TStatusItem> items;
};

class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> aDefs);

    // The items of the definition whose range holds the current help context.
    const std::vector<TStatusItem>& Items() const;
    // The column just right of the last item shown (0 when none is).
    int ItemsEnd() const;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

private:
    // Where each item that fits stands on the line.
    struct Column {
        int item, x, width;
    };
    std::vector<Column> Columns() const;
    int ItemAt(TPoint global) const;
    void DrawSelected(int selected);

    std::vector<TStatusDef> defs_;
    int pressed_ = -1;
};

}  // namespace lorven::tv
