// The viewer inside a source window: a text file's lines held in memory and
// shown read-only, scrolled by its two scroll bars, with a current line that
// Find, the arrow keys and Enter on a contents line move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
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

// A part of a line: the bytes from From, Length of them.
struct LineSpan {
    size_t from = 0;
    size_t length = 0;
};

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

    // The current line (0-based): the line Find starts after and Enter
    // acts on. Until a find, a jump, a key or a click marks one, it is the
    // top line and nothing is marked, so a file looks as it is.
    int CurrentLine() const { return marked_ ? current_ : delta.y; }
    bool LineMarked() const { return marked_; }
    // Marks Line (brought into the file) as the current line, Span of it
    // shown apart, and scrolls as little as brings both into view.
    void MarkLine(int line, LineSpan span = {});

    // The line a run's question is about: scrolls line Line (1-based) into
    // view, a quarter of the view below the top, so the lines before it
    // show above a box in the middle, and so the character at byte Index of
    // it shows; the line is drawn in the selected colour of the window's
    // palette until ClearQuestionLine.
    void ShowQuestionLine(int64_t line, size_t index);
    void ClearQuestionLine();
    int64_t QuestionLine() const { return questionLine_; }

    void Draw() override;
    void HandleEvent(tv::TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;

private:
    bool HandleKey(uint16_t keyCode);
    void HandleClick(const tv::TEvent& event);
    // Moves the current line by Lines and the view by Scroll lines.
    void MoveCurrent(int lines, int scroll);
    // Find (the box first) or Find Again (the box only when nothing was
    // asked for yet).
    void Find(bool again);
    // From a contents line to its section's heading; false when the
    // current line names no section.
    bool JumpToSection();
    bool LineShown(int line) const { return line >= delta.y && line < delta.y + size.y; }
    // The columns the bytes of Span take on line Line, as shown.
    std::pair<int, int> ShownSpan(int line, LineSpan span) const;

    ShellState& shell_;
    tv::TApplication& app_;  // whose message box reports a file that cannot be shown
    int current_ = 0;
    bool marked_ = false;
    LineSpan span_;             // the found text in the current line
    int64_t questionLine_ = 0;  // 0: none
};

}  // namespace lorven
