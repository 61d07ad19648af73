// The progress window: a dialog put on the desktop without a modal loop,
// redrawn from inside the run.
#include "app/progress_window.h"

#include <algorithm>

#include "support/string_utils.h"
#include "tv/application.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/static_text.h"
#include "tv/text_fit.h"

namespace lorven {

namespace {

// A run reports every line; the screen shows at most this many of them a
// second, so a long file is not slowed down by redrawing the desktop.
constexpr auto kShowInterval = std::chrono::milliseconds(40);

}  // namespace

ProgressWindow::ProgressWindow(tv::TApplication& app) : app_(app) {}

ProgressWindow::~ProgressWindow() { Close(); }

void ProgressWindow::Open(const std::string& name, bool lineCounter) {
    Close();
    tv::TDeskTop* desk = app_.DeskTop();
    if (desk == nullptr) return;
    const int height = lineCounter ? 7 : 5;
    // A name too long for the desktop keeps its end, which names the file.
    const int width = std::min(static_cast<int>(name.size()) + 6, std::max(desk->size.x, 6));
    const std::string shown = tv::FitTail(name, width - 6);
    auto* window = new tv::TDialog(tv::TRect(0, 0, width, height), "WAIT");
    window->options |= tv::ofCentered;
    window->flags = static_cast<uint8_t>(window->flags & ~tv::wfClose);
    window->Insert(new tv::TStaticText(tv::TRect(1, 1, width - 1, height - 1),
                                       std::string{tv::kLineBreak, tv::kCentreMark} + shown));
    if (lineCounter) {
        // A narrow window cuts the label off at its frame.
        tv::TRect inside = window->GetExtent();
        inside.Grow(-1, -1);
        lineLabel_ = new tv::TStaticText(tv::TRect(3, 4, 15, 5).Intersect(inside), "");
        window->Insert(lineLabel_);
        SetLineLabel("Line# .....");
    }
    window_ = window;
    desk->Insert(window_);
    lastShown_ = {};
    app_.Flush();
}

void ProgressWindow::ShowLine(int32_t lineNo) {
    if (lineLabel_ == nullptr) return;
    SetLineLabel("Line# " + IntToStrTrim(lineNo));
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ < kShowInterval) return;
    lastShown_ = now;
    lineLabel_->DrawView();
    app_.Flush();
}

void ProgressWindow::SetLineLabel(std::string text) {
    // Cut, not wrapped: the label is one row.
    text.resize(std::min(text.size(), static_cast<size_t>(std::max(lineLabel_->size.x, 0))));
    lineLabel_->text = std::move(text);
}

void ProgressWindow::Close() {
    if (window_ == nullptr) return;
    tv::Destroy(window_);
    window_ = nullptr;
    lineLabel_ = nullptr;
    app_.Flush();
}

}  // namespace lorven
