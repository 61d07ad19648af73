// Reading a file into a source viewer, drawing the visible part of its lines,
// its current line with Find and the contents jump, the line a run's
// question is about, and answering the find-by-name broadcast.
#include "app/source_viewer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <new>
#include <optional>
#include <string_view>

#include "app/app_commands.h"
#include "app/find_text.h"
#include "app/section_heading.h"
#include "engine/run_messages.h"
#include "platform/text_file.h"
#include "support/string_utils.h"
#include "tv/application.h"
#include "tv/commands.h"
#include "tv/desk_top.h"

namespace lorven {

namespace {

// Line counts and lengths go to the scroll bars as int.
constexpr size_t kMaxSourceLines = std::numeric_limits<int>::max();

int LastError() { return errno != 0 ? errno : EIO; }

constexpr int kShownColumns = static_cast<int>(kShortStringLength);

// Every byte one column in either encoding: most lines of a source. No
// early exit, so the loop runs on whole vectors of bytes.
bool IsPlain(std::string_view line) {
    unsigned special = 0;
    for (const char c : line) special |= static_cast<unsigned>(static_cast<unsigned char>(c) >= 0x80 || c == '\t');
    return special == 0;
}

// The widest line in each encoding, since the file's own is known only when
// its last line has been read.
class LongestLines {
public:
    void Add(std::string_view line, bool plain) {
        for (const TextEncoding encoding : {TextEncoding::cp437, TextEncoding::utf8}) {
            const int columns = plain ? static_cast<int>(line.size()) : ShownColumns(line, encoding);
            int32_t& longest = longest_[static_cast<size_t>(encoding)];
            longest = std::max(longest, static_cast<int32_t>(std::min(columns, kShownColumns)));
        }
    }
    int32_t Of(TextEncoding encoding) const { return longest_[static_cast<size_t>(encoding)]; }

private:
    std::array<int32_t, 2> longest_{};
};

// Cuts Line to its first kShownColumns columns. A line that is valid UTF-8
// is cut by its characters: that keeps at least the bytes that its first
// columns take in code page 437, which each byte is one column of.
void CutToShownColumns(std::string& line, bool plain, bool utf8) {
    if (plain) {
        CutToShortString(line);
        return;
    }
    line.resize(ShownPrefix(line, kShownColumns, utf8 ? TextEncoding::utf8 : TextEncoding::cp437));
}

}  // namespace

SourceRead ReadSourceLines(const std::string& fileName, TSourceLineCollection& lines) {
    LineReader reader;
    if (!reader.Open(fileName)) return {LastError(), reader.Problem(), 0};
    Utf8Check utf8;
    LongestLines longest;
    std::string line;
    try {
        while (lines.Items.size() < kMaxSourceLines && reader.ReadLine(line)) {
            const bool plain = IsPlain(line);
            // The whole line counts for the file's encoding, not only the
            // part kept.
            CutToShownColumns(line, plain, plain || utf8.Add(line));
            lines.Items.push_back(line);  // a copy of exactly the line's length
            longest.Add(line, plain);
        }
    } catch (const std::bad_alloc&) {
        // Low memory: the lines read so far are shown, without a message.
    }
    lines.Encoding = utf8.Encoding();
    lines.LongestLine = longest.Of(lines.Encoding);
    return {0, reader.Problem(), reader.ProblemLine()};
}

TSourceViewer::TSourceViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                             const std::string& fileName, ShellState& shell, tv::TApplication& app)
    : tv::TScroller(bounds, aHScrollBar, aVScrollBar), shell_(shell), app_(app) {
    growMode = tv::gfGrowHiX | tv::gfGrowHiY;
    eventMask = static_cast<uint16_t>(eventMask | tv::evMessage);
    ReadFile(fileName);
}

TSourceViewer::~TSourceViewer() { shell_.ActiveFileName.clear(); }

void TSourceViewer::ReadFile(const std::string& fileName) {
    FileName = fileName;
    Lines = {};  // the old lines go before the new ones are read
    LastRead = ReadSourceLines(FileName, Lines);
    Loaded = LastRead.error == 0;
    // A file the reader stopped in keeps the lines before the stop: they
    // show where the text ends (the window's title says the file is not
    // text), and nothing past the stop is guessed at.
    if (!Loaded)
        app_.MessageBox(LastRead.problem == TextProblem::notRegular
                            ? NoticeText(TextProblemNotice(FileName, LastRead.problem, 0))
                            : "Cannot open file " + FileName + ".",
                        mfError | mfOKButton);
    SetLimit(Lines.LongestLine, static_cast<int>(Lines.Items.size()));
    // The mark stays on its line, as the scroll position does; the found
    // text may be gone from it.
    span_ = {};
    if (marked_) {
        marked_ = !Lines.Items.empty();
        current_ = std::min(current_, static_cast<int>(Lines.Items.size()) - 1);
    }
}

std::pair<int, int> TSourceViewer::ShownSpan(int line, LineSpan span) const {
    const std::string_view text = Lines.Items[static_cast<size_t>(line)];
    return {ShownColumnOf(text, span.from, Lines.Encoding),
            ShownColumnOf(text, span.from + span.length, Lines.Encoding)};
}

void TSourceViewer::MarkLine(int line, LineSpan span) {
    if (Lines.Items.empty()) return;
    current_ = std::clamp(line, 0, static_cast<int>(Lines.Items.size()) - 1);
    marked_ = true;
    span_ = span;
    int x = delta.x;
    const auto [from, end] = ShownSpan(current_, span);
    if (span.length > 0 && (from < delta.x || end > delta.x + size.x))
        x = end <= size.x ? 0 : from < delta.x ? from : end - size.x;
    int y = delta.y;
    if (current_ < delta.y) y = current_;
    if (current_ >= delta.y + size.y) y = current_ - size.y + 1;
    ScrollTo(x, y);
    DrawView();
}

void TSourceViewer::MoveCurrent(int lines, int scroll) {
    const int line = CurrentLine();
    ScrollTo(delta.x, delta.y + scroll);
    MarkLine(line + lines);
}

// A line near the end stands at the same row as any other: while it is
// shown, the range goes on past the file's end, which shows blank.
void TSourceViewer::ShowQuestionLine(int64_t line, size_t index) {
    questionLine_ = line;
    const int64_t lineCount = static_cast<int64_t>(Lines.Items.size());
    const int64_t top = std::clamp<int64_t>(line - 1 - size.y / 4, 0, lineCount);
    SetLimit(limit.x, static_cast<int>(std::clamp<int64_t>(top + size.y, lineCount, kMaxSourceLines)));
    int left = delta.x;
    if (line >= 1 && line <= lineCount) {
        const int column = ShownColumnOf(Lines.Items[static_cast<size_t>(line - 1)], index, Lines.Encoding);
        if (column < delta.x || column >= delta.x + size.x) left = std::max(0, column - size.x / 2);
    }
    ScrollTo(left, static_cast<int>(top));
    DrawView();
}

void TSourceViewer::ClearQuestionLine() {
    questionLine_ = 0;
    SetLimit(limit.x, static_cast<int>(Lines.Items.size()));
    DrawView();
}

// Only the visible lines are decoded, and of each only up to the right
// edge, so drawing costs the same on a file of any length. The current
// line, once marked, and the line of a run's question are rows in the
// selected colour; the found text in the current line keeps the normal
// colour, so it stands out of the row.
void TSourceViewer::Draw() {
    const uint8_t color = GetColor(1);
    const uint8_t markColor = GetColor(2);
    tv::TDrawBuffer buffer(size.x);
    for (int row = 0; row < size.y; ++row) {
        const int line = delta.y + row;
        const bool current = marked_ && line == current_;
        const bool marked = current || line + 1 == questionLine_;
        const uint8_t rowColor = marked ? markColor : color;
        buffer.MoveChar(0, ' ', rowColor, size.x);
        if (static_cast<size_t>(line) < Lines.Items.size())
            DrawShownLine(buffer, Lines.Items[static_cast<size_t>(line)], Lines.Encoding, delta.x, kShownColumns,
                          rowColor);
        if (current && span_.length > 0) {
            const auto [from, end] = ShownSpan(line, span_);
            for (int x = std::max(from - delta.x, 0); x < std::min(end - delta.x, size.x); ++x)
                buffer.PutAttribute(x, color);
        }
        WriteLine(0, row, size.x, 1, buffer);
    }
}

void TSourceViewer::Find(bool again) {
    tv::TDeskTop& desk = *app_.DeskTop();
    std::string text = LastFindText(desk);
    if ((!again || text.empty()) && !AskFindText(desk, text)) return;
    const std::optional<TextMatch> match = FindText(Lines.Items, text, static_cast<size_t>(CurrentLine()) + 1);
    if (!match) {
        app_.MessageBox("Text not found.", mfInformation | mfOKButton);
        return;
    }
    // A line out of view comes to the middle, with the lines around it.
    const auto line = static_cast<int>(match->line);
    if (!LineShown(line)) ScrollTo(delta.x, line - size.y / 2);
    MarkLine(line, {match->column, text.size()});
}

bool TSourceViewer::JumpToSection() {
    const std::optional<size_t> heading = SectionHeadingLine(Lines.Items, static_cast<size_t>(CurrentLine()));
    if (!heading) return false;
    // The rule above the heading at the top: the section reads below it.
    ScrollTo(0, static_cast<int>(*heading) - 1);
    MarkLine(static_cast<int>(*heading));
    return true;
}

// Up and Down move the current line and scroll only to keep it in view;
// a page key moves it and the view by a page, as the scroll bar would.
bool TSourceViewer::HandleKey(uint16_t keyCode) {
    const int page = std::max(size.y - 1, 1);
    const int all = limit.y;
    switch (keyCode) {
        case tv::kbUp: MoveCurrent(-1, 0); return true;
        case tv::kbDown: MoveCurrent(1, 0); return true;
        case tv::kbPgUp: MoveCurrent(-page, -page); return true;
        case tv::kbPgDn: MoveCurrent(page, page); return true;
        case tv::kbCtrlPgUp: MoveCurrent(-all, -all); return true;
        case tv::kbCtrlPgDn: MoveCurrent(all, all); return true;
        case tv::kbEnter: return JumpToSection();
        default: return false;
    }
}

// A click marks the line under the mouse; a double click on a contents
// line also jumps, as Enter does.
void TSourceViewer::HandleClick(const tv::TEvent& event) {
    const tv::TPoint local = MakeLocal(event.mouse.where);
    const int line = delta.y + local.y;
    if (line >= static_cast<int>(Lines.Items.size())) return;
    MarkLine(line);
    if (event.mouse.doubleClick) JumpToSection();
}

void TSourceViewer::HandleEvent(tv::TEvent& event) {
    tv::TScroller::HandleEvent(event);
    if (event.what == tv::evKeyDown && HandleKey(event.keyDown.keyCode)) {
        ClearEvent(event);
    } else if (tv::IsClick(event)) {
        HandleClick(event);
        ClearEvent(event);
    } else if (event.what == tv::evCommand &&
               (event.message.command == cmFind || event.message.command == cmFindAgain)) {
        ClearEvent(event);
        Find(event.message.command == cmFindAgain);
    }
    if (event.what == tv::evBroadcast && event.message.command == cmFindFileWindow &&
        FileName == shell_.SearchFileName) {
        ClearEvent(event);  // Message then returns this viewer
    }
    if (GetState(tv::sfFocused)) shell_.ActiveFileName = FileName;
}

void TSourceViewer::SetState(uint16_t aState, bool enable) {
    tv::TScroller::SetState(aState, enable);
    // Brings the scroll bars up to date when the viewer becomes visible.
    if (enable && (aState & tv::sfExposed)) SetLimit(limit.x, limit.y);
}

// An unreadable file makes the viewer invalid only for cmValid, the check a
// new window goes through before it is shown, so such a window is never
// shown. A window whose file vanished before a refresh stays closable and
// never keeps the application from quitting: cmClose, cmQuit and every other
// command find it valid.
bool TSourceViewer::Valid(uint16_t command) { return command != cmValid || Loaded; }

}  // namespace lorven
