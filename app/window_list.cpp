// The window list dialog and closing every window.
#include "app/window_list.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "support/string_utils.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/list_viewer.h"
#include "tv/scroll_bar.h"
#include "tv/text_fit.h"
#include "tv/window.h"

namespace lorven {

namespace {

constexpr int kListWidth = 60;
constexpr int kMostRows = 12;
// The frame, the rows above and below the list and the buttons.
constexpr int kRowsBesideList = 7;
// A number of up to three digits and two blanks before the title.
constexpr size_t kNumberWidth = 3;
constexpr int kTitleColumn = 5;

class TWindowListViewer : public tv::TListViewer {
public:
    TWindowListViewer(const tv::TRect& bounds, tv::TScrollBar* bar, std::vector<tv::TWindow*> windows)
        : tv::TListViewer(bounds, 1, nullptr, bar), windows_(std::move(windows)) {
        SetRange(static_cast<int>(windows_.size()));
    }

    tv::TWindow* Chosen() const { return focused < range ? windows_[static_cast<size_t>(focused)] : nullptr; }

    // Titles are file names, whose end says the most.
    std::string GetText(int item, int maxLen) const override {
        const tv::TWindow& window = *windows_[static_cast<size_t>(item)];
        std::string number = window.number == tv::wnNoNumber ? std::string() : IntToStrTrim(window.number);
        number.insert(0, kNumberWidth - std::min(number.size(), kNumberWidth), ' ');
        return number + "  " + tv::FitTail(window.title, maxLen - kTitleColumn);
    }

    // A double click (or Space) chooses as Enter does.
    void SelectItem(int /*item*/) override { EndModal(cmOK); }

private:
    std::vector<tv::TWindow*> windows_;
};

}  // namespace

std::vector<tv::TWindow*> DesktopWindows(const tv::TDeskTop& desk) {
    std::vector<tv::TWindow*> windows;
    for (auto it = desk.Views().rbegin(); it != desk.Views().rend(); ++it) {
        auto* window = dynamic_cast<tv::TWindow*>(*it);
        if (window != nullptr && window->GetState(tv::sfVisible) && (window->options & tv::ofSelectable))
            windows.push_back(window);
    }
    return windows;
}

// The list runs front to back, the order in which the windows stand on
// the desktop: the focused window is the first, the one behind it second.
void ShowWindowList(tv::TDeskTop& desk) {
    std::vector<tv::TWindow*> windows = DesktopWindows(desk);
    const auto focused = std::find(windows.begin(), windows.end(), desk.current);
    const int focusedItem = focused == windows.end() ? 0 : static_cast<int>(focused - windows.begin());
    const int rows = std::clamp(static_cast<int>(windows.size()), 1,
                                std::max(std::min(kMostRows, desk.size.y - kRowsBesideList), 1));
    const int w = std::min(kListWidth, desk.size.x);
    const int h = rows + kRowsBesideList;
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, w, h), "Windows");
    dialog->options |= tv::ofCentered;
    auto* bar = new tv::TScrollBar(tv::TRect(w - 3, 2, w - 2, 2 + rows));
    dialog->Insert(bar);
    auto* list = new TWindowListViewer(tv::TRect(2, 2, w - 3, 2 + rows), bar, std::move(windows));
    dialog->Insert(list);
    dialog->Insert(new tv::TButton(tv::TRect(w - 24, h - 4, w - 14, h - 2), "O~K~", cmOK, tv::bfDefault));
    dialog->Insert(new tv::TButton(tv::TRect(w - 12, h - 4, w - 2, h - 2), "Cancel", cmCancel, tv::bfNormal));
    list->FocusItemNum(focusedItem);
    list->Select();
    if (desk.ExecView(dialog.get()) != cmOK) return;
    if (tv::TWindow* chosen = list->Chosen()) chosen->Select();
}

void CloseAllWindows(tv::TDeskTop& desk) {
    for (tv::TWindow* window : DesktopWindows(desk)) {
        if (desk.Contains(window) && (window->flags & tv::wfClose)) window->Close();
    }
}

}  // namespace lorven
