// Text made safe to show on a terminal: names and messages may hold any
// byte, and none of them may act on the terminal it is written to.
#pragma once

#include <string>
#include <string_view>

namespace lorven {

// Appends Text to Out with '?' in place of each byte or character that is
// not printable: C0 controls (tab excepted) and DEL; bytes 0x80..0xFF that
// are not part of well-formed UTF-8 (overlong forms, surrogates and code
// points above U+10FFFF are not); C1 controls in their UTF-8 form; the
// bidirectional embedding, override and isolate controls; and the Unicode
// line and paragraph separators. A well-formed bad character becomes one
// '?', an ill-formed sequence one '?' a byte.
void AppendReplacingUnprintable(std::string& out, std::string_view text);
std::string ReplaceUnprintable(std::string_view text);

// The same for text of many lines: each line feed stays, everything between
// them is made printable as above (a CR becomes '?').
std::string ReplaceUnprintableKeepingLineFeeds(std::string_view text);

}  // namespace lorven
