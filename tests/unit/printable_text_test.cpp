// Names and messages made safe for a terminal: every hostile byte or
// character becomes '?', printable text passes unchanged.
#include "support/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace lorven {
namespace {

// The bytes as \xNN where they are not printable ASCII, for failure output.
std::string Shown(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

TEST(ReplaceUnprintable, PassesPrintableTextAndReplacesEveryControlByteOrCharacter) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        // Printable ASCII, tab and well-formed UTF-8 of printable characters.
        {"a.pas: x := 1; { ~ }", "a.pas: x := 1; { ~ }"},
        {"a\tb", "a\tb"},
        {"caf\xC3\xA9 \xC2\xA0 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
         "caf\xC3\xA9 \xC2\xA0 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
        {"\xED\x9F\xBF \xEE\x80\x80", "\xED\x9F\xBF \xEE\x80\x80"},  // around the surrogates
        // C0 controls, line ends and DEL: a terminal title, a bell, a cursor move.
        {"\x1B]0;pwned\x07.pas", "?]0;pwned?.pas"},
        {"a\nb\rc\x1B[2Jd", "a?b?c?[2Jd"},
        {std::string("\0\x01\x1F\x7F", 4), "????"},
        // C1 controls in UTF-8: CSI, OSC, NEL, and the first and last.
        {"\xC2\x9B"
         "31m \xC2\x9D"
         "0;x\xC2\x9C \xC2\x85 \xC2\x80\xC2\x9F",
         "?31m ?0;x? ? ??"},
        // Bidirectional embeddings, overrides and isolates, and the line separator.
        {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE", "?????"},
        {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", "????"},
        {"gpj.\xE2\x80\xAE"
         "exe \xE2\x80\xA8",
         "gpj.?exe ?"},
        {"\xE2\x80\xA9 \xE2\x80\xAF \xE2\x81\xA5 \xE2\x81\xAA", "? \xE2\x80\xAF \xE2\x81\xA5 \xE2\x81\xAA"},
        // Overlong forms, one '?' a byte: ESC as C0 9B, '/' as C0 AF, E0 80 AF, F0 80 80 AF.
        {"\xC0\x9B \xC1\xBF \xC0\xAF", "?? ?? ??"},
        {"\xE0\x80\xAF \xE0\x9F\xBF \xF0\x80\x80\xAF \xF0\x8F\xBF\xBF", "??? ??? ???? ????"},
        // Surrogates and code points above U+10FFFF.
        {"\xED\xA0\x80 \xED\xBF\xBF", "??? ???"},
        {"\xF4\x90\x80\x80 \xF5\x80\x80\x80 \xFF\xFE", "???? ???? ??"},
        // Stray continuation bytes, code page 437 bytes, cut sequences.
        {"\x80\xBF \x84\x8E\xE1", "?? ???"},
        {"\xC3 \xE2\x82 \xF0\x9F\x98", "? ?? ???"},
        {"\xE2\x82\x41 \xC3\xC3\xA9", "??A ?\xC3\xA9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(ReplaceUnprintable(c.text)), Shown(c.shown)) << "text: " << Shown(c.text);
        std::string appended = "head ";
        AppendReplacingUnprintable(appended, c.text);
        EXPECT_EQ(appended, "head " + c.shown) << "text: " << Shown(c.text);
    }
}

TEST(ReplaceUnprintable, ManyLinesKeepTheirLineFeedsAndLoseEveryOtherControl) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"\n\n", "\n\n"},
        {"-a\r\n+a\n", "-a?\n+a\n"},
        {"+x\x1B]0;t\x07\n \xC2\x9B"
         "2J\n-end",
         "+x?]0;t?\n ?2J\n-end"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(ReplaceUnprintableKeepingLineFeeds(c.text)), Shown(c.shown)) << "text: " << Shown(c.text);
}

}  // namespace
}  // namespace lorven
