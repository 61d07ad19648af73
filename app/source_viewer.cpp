// Reading a file into a source viewer, drawing the visible part of its lines
// and answering the find-by-name broadcast.
#include "app/source_viewer.h"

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

}  // namespace

SourceRead ReadSourceLines(const std::string& fileName, TSourceLineCollection& lines) {
    LineReader reader;
    if (!reader.Open(fileName)) return {LastError(), reader.Problem(), 0};
    lines.LongestLine = 0;
    std::string line;
    try {
        while (lines.Items.size() < kMaxSourceLines && reader.ReadLine(line)) {
            CutToShortString(line);
            lines.Items.push_back(line);  // a copy of exactly the line's length
            if (static_cast<int32_t>(line.size()) > lines.LongestLine) lines.LongestLine = static_cast<int32_t>(line.size());
        }
    } catch (const std::bad_alloc&) {
        // Low memory: the lines read so far are shown, without a message.
    }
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

// Only the visible part of the visible lines is copied, so drawing costs the
// same on a file of any length.
void TSourceViewer::Draw() {
    const uint8_t color = GetColor(1);
    tv::TDrawBuffer buffer(size.x);
    for (int row = 0; row < size.y; ++row) {
        buffer.MoveChar(0, ' ', color, size.x);
        const size_t index = static_cast<size_t>(delta.y + row);
        if (index < Lines.Items.size()) {
            const std::string_view line = Lines.Items[index];
            const size_t from = static_cast<size_t>(delta.x);
            // Every byte is one cell, tabs and control characters included.
            if (from < line.size()) buffer.MoveStr(0, line.substr(from), color);
        }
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
