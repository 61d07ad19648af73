// The line scanner: hands the run the words of program text on the current
// line, carries the comment state from line to line, marks comments,
// string literals, hexadecimal literals and exponent signs as protected,
// and asks about characters that cannot stand in Pascal text. In today's
// dialect it also reads escaped names, octal and binary literals and
// nested brace comments.
#pragma once

#include <string_view>

#include "engine/run_state.h"
#include "support/user_seam.h"

namespace lorven {

bool IsIdentChar(char c);
// Where the blanks (spaces, tabs) of Text from At on end.
size_t SkipBlanks(std::string_view text, size_t at);
// The word (identifier characters) after the blanks of Text from At, or an
// empty view; At is moved past it.
std::string_view NextWord(std::string_view text, size_t& at);
// A test that costs less than NextWord, for words looked for among many
// others: false when the word NextWord finds from At can begin with none
// of Letters (lower case), as the byte at At is neither one of them, in
// either case, nor a blank.
inline bool WordMayBeginWith(std::string_view text, size_t at, std::string_view letters) {
    if (at >= text.size()) return false;
    const char c = text[at];
    if (c == ' ' || c == '\t') return true;
    // A loop, not find: with the few letters known where it is inlined,
    // it becomes a comparison each, where find called memchr.
    const char lower = static_cast<char>(c | 0x20);
    for (const char letter : letters)
        if (letter == lower) return true;
    return false;
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Finds the next word of program text at or after run.WordStart and sets
// WordStart and WordEnd to its first and last index, or WordStart to kNoWord
// when the line holds no further one. Words inside comments are passed
// over (the run leaves them alone); their characters are marked protected.
// WordIsName tells whether the word found can be no keyword. When the user
// chooses to stop at an invalid character, StopRun is set and WordStart is
// kNoWord. The line must be padded (ReservePadding in
// platform/byte_search.h): a word's end is found sixteen bytes a look.
// The run pads it once before its words, not the scan for every word.
void ScanWord(FormatRun& run, UserSeam& user);

}  // namespace lorven
