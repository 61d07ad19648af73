// The compare window: the rows of a line diff laid out side by side, the
// view that draws the visible ones, and the command that opens it.
#include "app/compare_window.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/app_commands.h"
#include "app/replace_original.h"
#include "app/source_window.h"
#include "engine/run_messages.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "platform/text_file.h"
#include "settings/run_options.h"
#include "support/string_utils.h"
#include "tv/application.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/draw_buffer.h"

namespace lorven {

namespace {

constexpr uint16_t kErrorBox = mfError | mfOKButton;
constexpr uint8_t kDivider = 0xB3;  // code page 437 vertical line

int32_t LineAt(size_t start, size_t count, size_t k) {
    return k < count ? static_cast<int32_t>(start + k) : CompareRow::kNoLine;
}

uint8_t Mark(const CompareRow& row) {
    if (!row.changed) return kDivider;
    if (row.right == CompareRow::kNoLine) return '<';
    if (row.left == CompareRow::kNoLine) return '>';
    return '*';
}

// The lines of one side as a source window shows them: without their line
// ends, so a copy differing only in those shows as equal, and each cut to
// the viewer's line length, so a difference past that is not seen either.
// False, reported, for a file that cannot be read whole as text, since
// comparing part of it would mark lines wrongly.
bool ReadSide(tv::TApplication& app, const std::string& name, TSourceLineCollection& lines) {
    const SourceRead read = ReadSourceLines(name, lines);
    if (read.problem != TextProblem::none) {
        app.MessageBox(NoticeText(TextProblemNotice(name, read.problem, read.problemLine)), kErrorBox);
        return false;
    }
    if (read.error != 0) {
        app.MessageBox("Cannot open file " + name + ".", kErrorBox);
        return false;
    }
    return true;
}

std::vector<std::string_view> LineViews(const TSourceLineCollection& lines) {
    return {lines.Items.begin(), lines.Items.end()};
}

TCompareWindow* FindCompareWindow(tv::TDeskTop& desk, const std::string& source) {
    for (tv::TView* view : desk.Views()) {
        auto* window = dynamic_cast<TCompareWindow*>(view);
        if (window != nullptr && window->Source() == source) return window;
    }
    return nullptr;
}

}  // namespace

std::vector<CompareRow> AlignRows(const LineChanges& changes) {
    std::vector<CompareRow> rows;
    rows.reserve(std::max(changes.deleted.size(), changes.inserted.size()));
    size_t a = 0, b = 0;
    const auto equalUpTo = [&](size_t end) {
        while (a < end) rows.push_back({static_cast<int32_t>(a++), static_cast<int32_t>(b++), false});
    };
    for (const ChangeBlock& block : ChangeBlocks(changes)) {
        equalUpTo(block.a);
        for (size_t k = 0; k < std::max(block.deleted, block.inserted); ++k)
            rows.push_back({LineAt(block.a, block.deleted, k), LineAt(block.b, block.inserted, k), true});
        a = block.EndA();
        b = block.EndB();
    }
    equalUpTo(changes.deleted.size());
    return rows;
}

TCompareViewer::TCompareViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar)
    : tv::TScroller(bounds, aHScrollBar, aVScrollBar) {
    growMode = tv::gfGrowHiX | tv::gfGrowHiY;
}

void TCompareViewer::Show(TSourceLineCollection left, TSourceLineCollection right) {
    left_ = std::move(left);
    right_ = std::move(right);
    rows_ = AlignRows(DiffTextLines(LineViews(left_), LineViews(right_)));
    UpdateLimit();
    DrawView();
}

// One horizontal position for both halves, far enough right that the
// longest line of either ends in the narrower (left) half.
void TCompareViewer::UpdateLimit() {
    const int longest = std::max(left_.LongestLine, right_.LongestLine);
    SetLimit(std::max(longest - LeftWidth(), 0) + size.x, static_cast<int>(rows_.size()));
}

void TCompareViewer::ChangeBounds(const tv::TRect& bounds) {
    SetBounds(bounds);
    UpdateLimit();
    DrawView();
}

void TCompareViewer::DrawSide(tv::TDrawBuffer& buffer, int x, int width, const TSourceLineCollection& lines,
                              int32_t line, uint8_t color) const {
    buffer.MoveChar(x, ' ', color, width);
    if (line == CompareRow::kNoLine) return;
    const std::string_view text = lines.Items[static_cast<size_t>(line)];
    const size_t from = static_cast<size_t>(delta.x);
    if (from < text.size()) buffer.MoveStr(x, text.substr(from, static_cast<size_t>(width)), color);
}

// Only the visible rows are drawn, so a long pair costs no more to show
// than a short one.
void TCompareViewer::Draw() {
    const uint8_t normal = GetColor(1);
    const uint8_t marked = GetColor(2);
    const int leftWidth = LeftWidth();
    tv::TDrawBuffer buffer(size.x);
    for (int y = 0; y < size.y; ++y) {
        buffer.MoveChar(0, ' ', normal, size.x);
        buffer.MoveChar(leftWidth, kDivider, normal, 1);
        const size_t index = static_cast<size_t>(delta.y + y);
        if (index < rows_.size()) {
            const CompareRow& row = rows_[index];
            const uint8_t color = row.changed ? marked : normal;
            DrawSide(buffer, 0, leftWidth, left_, row.left, color);
            buffer.MoveChar(leftWidth, Mark(row), color, 1);
            DrawSide(buffer, leftWidth + 1, size.x - leftWidth - 1, right_, row.right, color);
        }
        WriteLine(0, y, size.x, 1, buffer);
    }
}

// Not tileable: its two halves already stand side by side, and tiling it
// beside the windows it compares would squeeze each half to a quarter.
TCompareWindow::TCompareWindow(tv::TDeskTop& desk, const std::string& source, const std::string& copy,
                               ShellState& shell, const RunOptions& runOptions)
    : tv::TWindow(desk.GetExtent(), "Compare " + source + " with " + std::string(FileNamePart(copy)),
                  shell.NextWindowNumber),
      desk_(desk),
      source_(source),
      copy_(copy),
      shell_(shell),
      options_(runOptions) {
    ++shell.NextWindowNumber;
    tv::TRect inner = GetExtent();
    inner.Grow(-1, -1);
    tv::TScrollBar* hBar = StandardScrollBar(tv::sbHorizontal | tv::sbHandleKeyboard);
    tv::TScrollBar* vBar = StandardScrollBar(tv::sbVertical | tv::sbHandleKeyboard);
    viewer_ = new TCompareViewer(inner, hBar, vBar);
    Insert(viewer_);
}

bool TCompareWindow::Refresh() {
    tv::TApplication& app = *desk_.Application();
    TSourceLineCollection left, right;
    if (!ReadSide(app, source_, left) || !ReadSide(app, copy_, right)) return false;
    viewer_->Show(std::move(left), std::move(right));
    return true;
}

void TCompareWindow::HandleEvent(tv::TEvent& event) {
    tv::TWindow::HandleEvent(event);
    if (event.what != tv::evCommand) return;
    if (event.message.command == cmReplaceOriginal) {
        ClearEvent(event);
        Replace();  // may close this window: nothing of it is touched afterwards
    } else if (event.message.command == cmCompare) {
        ClearEvent(event);
        if (!Refresh()) Close();
    }
}

// The source is the active file, as if Replace came from its own window.
// Replace brings the source's window to the front; the comparison then
// comes back on top showing the new state, or closes when the copy was
// deleted, since nothing is left to compare.
void TCompareWindow::Replace() {
    shell_.ActiveFileName = source_;
    ReplaceOriginal(desk_, shell_, options_);
    if (FileExists(copy_) && Refresh()) {
        Select();
        return;
    }
    Close();
}

void CompareWithFormattedCopy(tv::TDeskTop& desk, ShellState& shell, const RunOptions& options) {
    tv::TApplication& app = *desk.Application();
    const std::string focused = shell.ActiveFileName;
    if (focused.empty()) {
        app.MessageBox("No source window to compare.", kErrorBox);
        return;
    }
    if (Trim(options.RunSaveExt).empty()) {
        app.MessageBox(NoticeText({RunNotice::SaveExtensionEmpty}), kErrorBox);
        return;
    }
    const std::string source =
        HasSaveExtension(focused, options.RunSaveExt) ? OpenSourceOf(desk, focused, options.RunSaveExt) : focused;
    if (source.empty()) {
        app.MessageBox("Source of " + focused + " must be in open window.", kErrorBox);
        return;
    }
    const std::string copy = WithExtension(source, options.RunSaveExt);
    if (!FileExists(copy)) {
        app.MessageBox("No formatted copy " + copy + " to compare.", kErrorBox);
        return;
    }
    if (TCompareWindow* open = FindCompareWindow(desk, source)) {
        if (open->Refresh()) open->Select();
        else open->Close();
        return;
    }
    auto* window = new TCompareWindow(desk, source, copy, shell, options);
    if (!window->Refresh()) {
        delete window;
        return;
    }
    desk.Insert(window);
}

}  // namespace lorven
