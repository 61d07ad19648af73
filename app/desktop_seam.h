// The desktop's side of the seam between a format run and the user: each
// question and notice becomes a message box, the capitalization question
// the input box, the progress line the progress window's counter.
#pragma once

#include <cstdint>

#include "app/display_text.h"
#include "engine/run_messages.h"
#include "support/user_seam.h"
#include "tv/commands.h"

namespace lorven {
namespace tv {
class TApplication;
}
class ProgressWindow;
class TSourceViewer;

// The box a question or notice becomes: its type and its buttons. The
// questions about one line are errors that ask; the rest ask as warnings.
constexpr uint16_t BoxOptions(RunQuestion kind) {
    return (IsLineWarning(kind) ? mfError : mfWarning) | mfYesButton | mfNoButton;
}
// Every notice is an error but the settings that could not be saved,
// which still are in effect.
constexpr uint16_t BoxOptions(RunNotice kind) {
    return (kind == RunNotice::ParametersNotSaved ? mfWarning : mfError) | mfOKButton;
}
// The questions about a line of the source that the desktop shows in the
// source's window, and that All answers for the rest of a run.
constexpr bool ShowsSourceLine(RunQuestion kind) {
    return kind == RunQuestion::InvalidCharacter || kind == RunQuestion::NegativeIndentation;
}
// A box's command as an answer: All is Yes; Esc and the close icon are
// Cancel.
constexpr Answer AnswerOf(uint16_t command) {
    return command == cmYes || command == cmAll ? Answer::Yes : command == cmNo ? Answer::No : Answer::Cancel;
}

class DesktopSeam : public UserSeam {
public:
    DesktopSeam(tv::TApplication& app, ProgressWindow& progress) : app_(app), progress_(progress) {}

    // A run begins on the source that Source shows (nullptr when no window
    // shows it): no question is answered for all of it yet.
    void BeginRun(TSourceViewer* source);
    // The run is over: the source's line is no longer marked.
    void EndRun();

    Answer Ask(const Question& question) override;
    void Tell(const Notice& notice) override;
    Answer AskCapitalization(const std::string& word, std::string& answer) override;
    void ShowProgressLine(int32_t lineNo) override;

private:
    // A question about a source line: the line marked in the source's
    // window, the character as the window shows it, the All button.
    Answer AskAtSourceLine(const Question& question);
    // The character of the question as the source's window shows it; the
    // byte itself when the window's line does not hold it there (the file
    // changed since it was read, or that part of a long line is cut).
    ShownChar SourceCharacter(const Question& question) const;

    tv::TApplication& app_;
    ProgressWindow& progress_;
    TSourceViewer* source_ = nullptr;
    uint8_t answeredForAll_ = 0;  // a bit for each kind of question
    // The character last asked about: the questions about its further
    // bytes (a UTF-8 character has them) are answered as it was.
    struct {
        int64_t line = 0;
        size_t end = 0;  // the byte after it
        Answer answer = Answer::Yes;
    } lastCharacter_;
};

}  // namespace lorven
