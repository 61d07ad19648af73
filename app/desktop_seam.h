// The desktop's side of the seam between a format run and the user: each
// question and notice becomes a message box, the capitalization question
// the input box, the progress line the progress window's counter.
#pragma once

#include <cstdint>

#include "engine/run_messages.h"
#include "support/user_seam.h"
#include "tv/commands.h"

namespace lorven {
namespace tv {
class TApplication;
}
class ProgressWindow;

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
// A box's command as an answer: Esc and the close icon are Cancel.
constexpr Answer AnswerOf(uint16_t command) {
    return command == cmYes ? Answer::Yes : command == cmNo ? Answer::No : Answer::Cancel;
}

class DesktopSeam : public UserSeam {
public:
    DesktopSeam(tv::TApplication& app, ProgressWindow& progress) : app_(app), progress_(progress) {}

    Answer Ask(const Question& question) override;
    void Tell(const Notice& notice) override;
    Answer AskCapitalization(const std::string& word, std::string& answer) override;
    void ShowProgressLine(int32_t lineNo) override;

private:
    tv::TApplication& app_;
    ProgressWindow& progress_;
};

}  // namespace lorven
