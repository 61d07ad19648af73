// Showing and choosing entries of a history list.
#include "tv/history_viewer.h"

#include "tv/text_fit.h"

namespace lorven::tv {

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                               const THistoryLists& aLists, uint8_t aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId), lists_(aLists) {
    SetRange(lists_.HistoryCount(historyId));
    if (range > 1) FocusItem(1);  // the newest entry is usually what the line holds already
}

TPalette THistoryViewer::GetPalette() const { return HistoryViewerPalette(); }

// Long entries are mostly paths: show their tail.
std::string THistoryViewer::GetText(int item, int maxLen) const { return FitTail(Entry(item), maxLen); }

// Only an entry can be taken: Enter on an empty list, or a double click
// beside the entries, closes it like Esc, leaving the line as it was.
void THistoryViewer::HandleEvent(TEvent& event) {
    const bool onEntry = IsClick(event) && event.mouse.doubleClick && ItemAt(MakeLocal(event.mouse.where)) >= 0;
    if (onEntry || (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
        EndModal(range > 0 ? cmOK : cmCancel);
        ClearEvent(event);
    } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
               (event.what == evCommand && event.message.command == cmCancel)) {
        EndModal(cmCancel);
        ClearEvent(event);
    } else {
        TListViewer::HandleEvent(event);
    }
}

}  // namespace lorven::tv
