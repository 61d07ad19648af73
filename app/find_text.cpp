// The search of Find and Find Again and the Find box.
#include "app/find_text.h"

#include <algorithm>
#include <memory>

#include "support/string_utils.h"
#include "tv/application.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"

namespace lorven {

namespace {

// The Find box's history list; the file dialog has 100, the
// change-directory dialog 101.
constexpr uint8_t kFindHistory = 102;

constexpr int kBoxWidth = 56;
constexpr int kBoxHeight = 8;

std::optional<size_t> FindInLine(std::string_view line, std::string_view text) {
    const auto same = [](char a, char b) { return UpperChar(a) == UpperChar(b); };
    const auto at = std::search(line.begin(), line.end(), text.begin(), text.end(), same);
    if (at == line.end()) return std::nullopt;
    return static_cast<size_t>(at - line.begin());
}

}  // namespace

std::optional<TextMatch> FindText(const std::vector<std::string>& lines, std::string_view text, size_t from) {
    if (text.empty() || lines.empty()) return std::nullopt;
    const size_t count = lines.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t line = (from + step) % count;
        if (const std::optional<size_t> column = FindInLine(lines[line], text)) return TextMatch{line, *column};
    }
    return std::nullopt;
}

// Find Again repeats what the box asked for last, so the history is the
// one memory of it: nothing else has to be kept between two searches.
std::string LastFindText(tv::TDeskTop& desk) {
    tv::TApplication* app = desk.Application();
    return app == nullptr ? std::string() : app->History().HistoryStr(kFindHistory, 0);
}

bool AskFindText(tv::TDeskTop& desk, std::string& text) {
    const int w = std::min(kBoxWidth, desk.size.x);
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, w, kBoxHeight), "Find");
    dialog->options |= tv::ofCentered;
    auto* line = new tv::TInputLine(tv::TRect(3, 3, w - 5, 4), static_cast<int>(kShortStringLength));
    dialog->Insert(line);
    dialog->Insert(new tv::TLabel(tv::TRect(2, 2, 18, 3), "~T~ext to find", line));
    dialog->Insert(new tv::THistory(tv::TRect(w - 5, 3, w - 2, 4), line, kFindHistory));
    dialog->Insert(new tv::TButton(tv::TRect(w - 24, 5, w - 14, 7), "O~K~", cmOK, tv::bfDefault));
    dialog->Insert(new tv::TButton(tv::TRect(w - 12, 5, w - 2, 7), "Cancel", cmCancel, tv::bfNormal));
    line->SetText(text, true);
    line->Select();
    if (desk.ExecView(dialog.get()) == cmCancel || line->data.empty()) return false;
    text = line->data;
    return true;
}

}  // namespace lorven
