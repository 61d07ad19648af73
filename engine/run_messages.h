// The words of every question and notice of a run, its dictionary and its
// settings, as the user reads them: made here and nowhere else.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "support/string_utils.h"
#include "support/user_seam.h"

namespace lorven {

std::string QuestionText(const Question& question);
// The same with the invalid character written as Shown: the glyph the
// user's screen draws for it where that is not the byte itself (a UTF-8
// character); its number stays the byte's.
std::string QuestionText(const Question& question, char shown);
std::string NoticeText(const Notice& notice);

// The questions about one line (an invalid character, negative or too deep
// indentation), in the order their counts are listed: a program that
// always goes on reports them as warnings.
inline constexpr RunQuestion kLineWarnings[] = {RunQuestion::InvalidCharacter, RunQuestion::NegativeIndentation,
                                                RunQuestion::DeepIndentation};
constexpr bool IsLineWarning(RunQuestion kind) {
    return std::find(std::begin(kLineWarnings), std::end(kLineWarnings), kind) != std::end(kLineWarnings);
}

// The batch formatter's forms, in lower case after the name they follow.
// A line warning as it follows "FILE:LINE: ", the line not repeated
// ("invalid character '!' (33)"). Built on the stack: it can come for
// every line of a large file.
ShortText BatchWarningText(const Question& question);
// Count warnings of one kind, as a file's summary lists them
// ("3 invalid characters").
std::string WarningCountText(RunQuestion kind, int64_t count);
// A notice as "NAME: reason" ("a.LVN: cannot write: Permission denied"),
// or "NAME:LINE: reason" for one about a line of the file; NAME is the file
// the notice names, or Label for one that names none.
std::string BatchNoticeText(const Notice& notice, std::string_view label);

}  // namespace lorven
