// The drop-down window of a history list, opened below its input line.
#pragma once

#include <string>

#include "tv/history_lists.h"
#include "tv/window.h"

namespace lorven::tv {

class THistoryViewer;

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, const THistoryLists& lists, uint8_t historyId);

    THistoryViewer* viewer = nullptr;

    // The focused entry, or an empty text when the list is empty.
    std::string GetSelection() const;

    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
};

}  // namespace lorven::tv
