// The desktop's answers to a format run: boxes on the desktop and the
// progress window's line counter.
#include "app/desktop_seam.h"

#include "app/dialogs/confirm_dialog.h"
#include "app/progress_window.h"
#include "tv/application.h"

namespace lorven {

Answer DesktopSeam::Ask(const Question& question) {
    return AnswerOf(app_.MessageBox(QuestionText(question), BoxOptions(question.kind)));
}

void DesktopSeam::Tell(const Notice& notice) { app_.MessageBox(NoticeText(notice), BoxOptions(notice.kind)); }

// The box's line holds at most as many characters as the word.
Answer DesktopSeam::AskCapitalization(const std::string& word, std::string& answer) {
    if (app_.DeskTop() == nullptr) return Answer::Cancel;
    const uint16_t command =
        InputBox(*app_.DeskTop(), "Capitalize", word, answer, static_cast<int>(word.size()));
    return command == cmCancel ? Answer::Cancel : Answer::Yes;
}

void DesktopSeam::ShowProgressLine(int32_t lineNo) { progress_.ShowLine(lineNo); }

}  // namespace lorven
