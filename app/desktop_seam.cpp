// The desktop's answers to a format run: boxes on the desktop and the
// progress window's line counter.
#include "app/desktop_seam.h"

#include "app/dialogs/confirm_dialog.h"
#include "app/progress_window.h"
#include "app/source_viewer.h"
#include "tv/application.h"

namespace lorven {

namespace {
// The bit is the kind's enum value, so value 2 gives 4. The mask is 8 bits wide: a kind valued 8
// or more would lose its bit in the cast, and All would not be remembered for it.
uint8_t KindBit(RunQuestion kind) { return static_cast<uint8_t>(1u << static_cast<unsigned>(kind)); }
}  // namespace

void DesktopSeam::BeginRun(TSourceViewer* source) {
    source_ = source;
    answeredForAll_ = 0;
    // An end of 0 matches no position, so the first question of a run cannot pick up an answer
    // from the run before.
    lastCharacter_ = {};
}

void DesktopSeam::EndRun() {
    if (source_ != nullptr) source_->ClearQuestionLine();
    source_ = nullptr;
}

Answer DesktopSeam::Ask(const Question& question) {
    if (ShowsSourceLine(question.kind)) return AskAtSourceLine(question);
    return AnswerOf(app_.MessageBox(QuestionText(question), BoxOptions(question.kind)));
}

Answer DesktopSeam::AskAtSourceLine(const Question& question) {
    if (answeredForAll_ & KindBit(question.kind)) return Answer::Yes;
    const bool character = question.kind == RunQuestion::InvalidCharacter;
    // A 3-byte character asked about at position 4 leaves end at 7, so questions at 5 and 6 on
    // that line get its answer without a box. Only the upper end is tested, which counts on
    // positions rising within a line.
    if (character && question.line == lastCharacter_.line && question.position < lastCharacter_.end)
        return lastCharacter_.answer;
    if (source_ != nullptr) source_->ShowQuestionLine(question.line, question.position);
    const ShownChar shown = SourceCharacter(question);
    const uint16_t command = app_.MessageBox(QuestionText(question, static_cast<char>(shown.glyph)),
                                             BoxOptions(question.kind) | mfAllButton);
    // This box alone answers Yes through AnswerOf; the bit makes later questions of the same kind
    // return before any box or line mark.
    if (command == cmAll) answeredForAll_ |= KindBit(question.kind);
    const Answer answer = AnswerOf(command);
    if (character) lastCharacter_ = {question.line, question.position + shown.size, answer};
    return answer;
}

ShownChar DesktopSeam::SourceCharacter(const Question& question) const {
    const ShownChar itself{static_cast<uint8_t>(question.character), 1};
    // Question lines count from 1. Ruling out lower numbers first keeps the unsigned cast and the
    // index below from wrapping.
    if (source_ == nullptr || question.line < 1) return itself;
    const std::vector<std::string>& lines = source_->Lines.Items;
    if (static_cast<uint64_t>(question.line) > lines.size()) return itself;
    const std::string& line = lines[static_cast<size_t>(question.line - 1)];
    if (question.position >= line.size() || line[question.position] != question.character) return itself;
    return ShownCharAt(line, question.position, source_->Lines.Encoding);
}

void DesktopSeam::Tell(const Notice& notice) { app_.MessageBox(NoticeText(notice), BoxOptions(notice.kind)); }

// The box's line holds at most as many characters as the word.
Answer DesktopSeam::AskCapitalization(const std::string& word, std::string& answer) {
    // Cancel here leaves the answer string untouched, just as a cancelled box does.
    if (app_.DeskTop() == nullptr) return Answer::Cancel;
    const uint16_t command = InputBox(*app_.DeskTop(), "Capitalize", word, answer, static_cast<int>(word.size()));
    return command == cmCancel ? Answer::Cancel : Answer::Yes;
}

void DesktopSeam::ShowProgressLine(int32_t lineNo) { progress_.ShowLine(lineNo); }

}  // namespace lorven
