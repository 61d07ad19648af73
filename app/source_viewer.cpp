// Reading a file into a source viewer, drawing the visible part of its lines
// and answering the find-by-name broadcast.
#include "app/source_viewer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <new>
#include <string_view>

#include "app/app_commands.h"
#include "engine/run_messages.h"
#include "platform/text_file.h"
#include "support/string_utils.h"
#include "tv/application.h"
#include "tv/commands.h"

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
}

// A line near the end stands at the same row as any other: while it is
// marked, the range goes on past the file's end, which shows blank.
void TSourceViewer::MarkLine(int64_t line, size_t index) {
    markedLine_ = line;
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

void TSourceViewer::ClearMark() {
    markedLine_ = 0;
    SetLimit(limit.x, static_cast<int>(Lines.Items.size()));
    DrawView();
}

// Only the visible lines are decoded, and of each only up to the right
// edge, so drawing costs the same on a file of any length.
void TSourceViewer::Draw() {
    tv::TDrawBuffer buffer(size.x);
    for (int row = 0; row < size.y; ++row) {
        const size_t index = static_cast<size_t>(delta.y + row);
        const bool marked = static_cast<int64_t>(index) + 1 == markedLine_;
        const uint8_t color = GetColor(marked ? uint8_t{2} : uint8_t{1});
        buffer.MoveChar(0, ' ', color, size.x);
        if (index < Lines.Items.size())
            DrawShownLine(buffer, Lines.Items[index], Lines.Encoding, delta.x, kShownColumns, color);
        WriteLine(0, row, size.x, 1, buffer);
    }
}

void TSourceViewer::HandleEvent(tv::TEvent& event) {
    tv::TScroller::HandleEvent(event);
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
