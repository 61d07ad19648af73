// Drawing the history button, opening its list and recording entries.
#include "tv/history.h"

#include <memory>

#include "tv/application.h"
#include "tv/group.h"
#include "tv/history_window.h"
#include "tv/input_line.h"

namespace lorven::tv {

namespace {
constexpr uint8_t kLeftSide = 0xDE;
constexpr uint8_t kArrow = 0x19;
constexpr uint8_t kRightSide = 0xDD;
// Rows of entries the drop-down shows at most.
constexpr int kListRows = 7;
}  // namespace

THistory::THistory(const TRect& bounds, TInputLine* aLink, uint8_t aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
    options = static_cast<uint16_t>(options | ofPostProcess);
    eventMask = static_cast<uint16_t>(eventMask | evBroadcast);
}

TPalette THistory::GetPalette() const { return HistoryPalette(); }

void THistory::Draw() {
    TDrawBuffer b(size.x);
    b.MoveChar(0, kLeftSide, GetColor(2), 1);
    b.MoveChar(1, kArrow, GetColor(1), 1);
    b.MoveChar(2, kRightSide, GetColor(2), 1);
    WriteLine(0, 0, size.x, 1, b);
}

THistoryLists* THistory::Lists() {
    TApplication* app = Application();
    return app == nullptr ? nullptr : &app->History();
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds, const THistoryLists& lists) {
    auto* window = new THistoryWindow(bounds, lists, historyId);
    window->helpCtx = link->helpCtx;
    return window;
}

void THistory::RecordHistory(std::string_view text) {
    if (THistoryLists* lists = Lists()) lists->HistoryAdd(historyId, text);
}

// The drop-down covers the input line and the rows below it, inside the
// owner's frame.
void THistory::OpenList() {
    THistoryLists* lists = Lists();
    if (lists == nullptr || owner == nullptr) return;
    if (!link->GetState(sfFocused)) link->Select();
    TRect r = link->GetBounds();
    r.a.x -= 1;
    r.b.x += 1;
    r.a.y -= 1;
    r.b.y += kListRows;
    TRect room = owner->GetExtent();
    room.b.y -= 1;  // stay off the owner's bottom frame
    r.Intersect(room);
    if (r.b.y - r.a.y < 3 || r.b.x - r.a.x < 5) return;  // no room for a list below the line
    std::unique_ptr<THistoryWindow> window(InitHistoryWindow(r, *lists));
    if (owner->ExecView(window.get()) == cmOK) {
        link->SetText(window->GetSelection(), true);
    }
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const bool downKey = event.what == evKeyDown && event.keyDown.keyCode == kbDown && link->GetState(sfFocused);
    if (IsClick(event) || downKey) {
        ClearEvent(event);
        OpenList();
    } else if (event.what == evBroadcast && event.message.command == cmRecordHistory) {
        RecordHistory(link->data);
    }
}

}  // namespace lorven::tv
