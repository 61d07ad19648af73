// Building the history drop-down and closing it on a click outside.
#include "tv/history_window.h"

#include "tv/history_viewer.h"
#include "tv/scroll_bar.h"

namespace lorven::tv {

// Wraps a history viewer in a framed window that is run modally; the viewer ends the loop on a
// choice, and this class ends it on a click outside.
THistoryWindow::THistoryWindow(const TRect& bounds, const THistoryLists& lists, uint8_t historyId)
    : TWindow(bounds, {}, wnNoNumber) {
    flags = wfClose;
    TRect r = GetExtent();
    // Leaves one cell on each side for the frame.
    r.Grow(-1, -1);
    viewer = new THistoryViewer(r, nullptr, StandardScrollBar(sbVertical | sbHandleKeyboard), lists, historyId);
    Insert(viewer);
}

TPalette THistoryWindow::GetPalette() const { return HistoryWindowPalette(); }

std::string THistoryWindow::GetSelection() const { return viewer->Entry(viewer->focused); }

void THistoryWindow::HandleEvent(TEvent& event) {
    // The modal loop hands events straight to this window without a hit test, so clicks elsewhere
    // arrive here too.
    if (IsClick(event) && !MouseInView(event.mouse.where)) {
        EndModal(cmCancel);
        ClearEvent(event);
        return;
    }
    TWindow::HandleEvent(event);
}

}  // namespace lorven::tv
