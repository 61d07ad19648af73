// The list of a history drop-down: the entries of one history list;
// Enter or a double click takes the focused one, Esc closes.
#pragma once

#include "tv/history_lists.h"
#include "tv/list_viewer.h"

namespace lorven::tv {

class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const THistoryLists& aLists,
                   uint8_t aHistoryId);

    uint8_t historyId;

    // The whole text of entry `item`.
    std::string Entry(int item) const { return lists_.HistoryStr(historyId, item); }
    std::string GetText(int item, int maxLen) const override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

private:
    const THistoryLists& lists_;
};

}  // namespace lorven::tv
