// The drop-down button beside an input line: a click, or Down while the
// line has the focus, opens the line's history list; the chosen entry
// replaces the line's text. Confirming the dialog records the line's text.
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/view.h"

namespace lorven::tv {

class TInputLine;
class THistoryWindow;
class THistoryLists;

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* aLink, uint8_t aHistoryId);

    TInputLine* link;
    uint8_t historyId;

    virtual THistoryWindow* InitHistoryWindow(const TRect& bounds, const THistoryLists& lists);
    virtual void RecordHistory(std::string_view text);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

private:
    THistoryLists* Lists();
    void OpenList();
};

}  // namespace lorven::tv
