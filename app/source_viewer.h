// The viewer inside a source window: a text file's lines held in memory and
// shown read-only, scrolled by its two scroll bars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/display_text.h"
#include "app/shell_state.h"
#include "platform/text_file.h"
#include "tv/scroller.h"

namespace lorven {

// A file's lines in file order, each the bytes of at most its first
// kShortStringLength columns as shown (an empty line is an empty string).
struct TSourceLineCollection {
    std::vector<std::string> Items;
    int32_t LongestLine = 0;  // the columns of the longest line as shown
    TextEncoding Encoding = TextEncoding::cp437;
};

// What reading a file into a collection came to.
struct SourceRead {
    int error = 0;  // the error code of opening the file; 0 when it opened
    // Why the reader refused the file (not regular: error is set) or stopped
    // in it (no text: the lines before the line it stopped in were read).
    TextProblem problem = TextProblem::none;
    int64_t problemLine = 0;
};

// Appends the lines of FileName to Lines and sets its LongestLine and
// Encoding from the lines read; a file that cannot be opened leaves Lines
// as it was. When memory runs out,
// reading stops and Lines keeps what was read.
SourceRead ReadSourceLines(const std::string& fileName, TSourceLineCollection& lines);

class TSourceViewer : public tv::TScroller {
public:
    TSourceViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                  const std::string& fileName, ShellState& shell, tv::TApplication& app);
    // Empties ActiveFileName, whether or not this viewer had the focus.
    ~TSourceViewer() override;

    std::string FileName;
    TSourceLineCollection Lines;
    bool Loaded = false;  // false when the last ReadFile could not open the file
    SourceRead LastRead;  // what the last ReadFile came to

    // Replaces the lines by those of FileName, read from disk; a file that
    // cannot be opened, or is no regular file, is reported and leaves no
    // lines.
    void ReadFile(const std::string& fileName);
    // True when the file opened but the reader stopped at bytes that no
    // text file holds: the lines shown end before them.
    bool NotText() const { return Loaded && LastRead.problem != TextProblem::none; }

    // Scrolls line Line (1-based) into view, a quarter of the view below the
    // top, so the lines before it show above a box in the middle, and so
    // the character at byte Index of it shows; the line is drawn in the
    // selected colour of the window's palette until ClearMark.
    void MarkLine(int64_t line, size_t index);
    void ClearMark();
    int64_t MarkedLine() const { return markedLine_; }

    void Draw() override;
    void HandleEvent(tv::TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;

private:
    ShellState& shell_;
    tv::TApplication& app_;  // whose message box reports a file that cannot be shown
    int64_t markedLine_ = 0;  // 0: none
};

}  // namespace lorven
