// A list of items in one or more columns with a focused item, kept in
// step with its scroll bars; derived views supply the items' texts.
#pragma once

#include <string>

#include "tv/view.h"

namespace lorven::tv {

class TScrollBar;

class TListViewer : public TView {
public:
    // With several columns the horizontal bar steps a column at a time.
    TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    int numCols;
    int topItem = 0;
    int focused = 0;
    int range = 0;

    void SetRange(int aRange);
    // Moves the focus to `item`, scrolled into view; derived views announce it.
    virtual void FocusItem(int item);
    // FocusItem with `item` brought into the range.
    void FocusItemNum(int item);
    // Enter by double click or Space: broadcasts cmListItemSelected.
    virtual void SelectItem(int item);
    // The text of `item` as shown, at most `maxLen` cells.
    virtual std::string GetText(int item, int maxLen) const;
    virtual bool IsSelected(int item) const { return item == focused; }
    // The item under a point of the view, or -1.
    int ItemAt(TPoint local) const;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;
    void SetState(uint16_t aState, bool enable) override;
    TPalette GetPalette() const override;

private:
    int PageItems() const { return size.y * numCols; }
    int ColumnWidth() const { return size.x / numCols + 1; }
    void UpdateScrollBars();
    bool HandleKey(uint16_t keyCode);
    void TrackMouse(TEvent& event);
};

}  // namespace lorven::tv
