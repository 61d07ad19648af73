// The words of every question and notice of a run, its dictionary and its
// settings, as the user reads them: made here and nowhere else.
#pragma once

#include <string>

#include "support/string_utils.h"
#include "support/user_seam.h"

namespace lorven {

std::string QuestionText(const Question& question);
// The same with the invalid character written as Shown: the glyph the
// user's screen draws for it where that is not the byte itself (a UTF-8
// character); its number stays the byte's.
std::string QuestionText(const Question& question, char shown);
std::string NoticeText(const Notice& notice);

// True for the questions about one line (an invalid character, negative or
// too deep indentation): a program that always goes on reports them as
// warnings.
constexpr bool IsLineWarning(RunQuestion kind) {
    return kind == RunQuestion::InvalidCharacter || kind == RunQuestion::NegativeIndentation ||
           kind == RunQuestion::DeepIndentation;
}
// What such a question reports, without asking whether to go on. Built on
// the stack: it can come for every line of a large file.
ShortText LineWarningText(const Question& question);
ShortText LineWarningText(const Question& question, char shown);

}  // namespace lorven
