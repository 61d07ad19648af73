// Tests of the code page 437 glyph table.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "tv/driver/cp437_table.h"

namespace lorven::tv {
namespace {

// Checks the glyph table in both directions: from a byte to its UTF-8 text and code point, and
// back through two lookups that treat control glyphs differently. UnicodeToCp437 must refuse ☺,
// which Cp437ForGlyph maps to byte 1. The first test switches the process's LC_CTYPE locale and
// sets it to C again at its end.
TEST(Cp437Table, EveryByteShowsAsOneColumnPrintableGlyph) {
    // mbrtowc and wcwidth follow LC_CTYPE, so without a UTF-8 locale they could not judge the
    // glyphs.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    for (int b = 0; b < 256; ++b) {
        const std::string_view utf8 = Cp437ToUtf8(static_cast<uint8_t>(b));
        std::mbstate_t state{};
        wchar_t decoded = 0;
        const size_t used = std::mbrtowc(&decoded, utf8.data(), utf8.size(), &state);
        // One call must use up the whole string, which shows that it holds a single character;
        // mbrtowc's error results are huge size_t values and fail the same check.
        EXPECT_EQ(used, utf8.size()) << "byte " << b;
        EXPECT_EQ(static_cast<char32_t>(decoded), Cp437ToUnicode(static_cast<uint8_t>(b))) << "byte " << b;
        EXPECT_EQ(wcwidth(decoded), 1) << "byte " << b;
        // Byte 0xFF shows as U+00A0, the first code point past the excluded range, and so passes.
        EXPECT_FALSE(decoded < 0x20 || (decoded >= 0x7F && decoded < 0xA0)) << "byte " << b;
    }
    std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437Table, ControlBytesShowTheirGlyphs) {
    std::string row;
    for (int b = 1; b < 32; ++b) row += Cp437ToUtf8(static_cast<uint8_t>(b));
    EXPECT_EQ(row, "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
    EXPECT_EQ(Cp437ToUtf8(0x7F), "⌂");
    EXPECT_EQ(Cp437ToUtf8(0x00), " ");
}

TEST(Cp437Table, UpperHalfSpotChecks) {
    const struct {
        uint8_t byte;
        std::string_view glyph;
    } cases[] = {
        {0xC9, "╔"}, {0xCD, "═"}, {0xBB, "╗"}, {0xBA, "║"}, {0xC8, "╚"},      {0xBC, "╝"}, {0xDA, "┌"}, {0xC4, "─"},
        {0xBF, "┐"}, {0xB3, "│"}, {0xC0, "└"}, {0xD9, "┘"}, {0xC5, "┼"},      {0xCE, "╬"}, {0xB0, "░"}, {0xB1, "▒"},
        {0xB2, "▓"}, {0xDB, "█"}, {0xDC, "▄"}, {0xDF, "▀"}, {0xFE, "■"},      {0x80, "Ç"}, {0x82, "é"}, {0x9E, "₧"},
        {0xE1, "ß"}, {0xE3, "π"}, {0xF8, "°"}, {0xFA, "·"}, {0xFF, "\u00A0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp437ToUtf8(c.byte), c.glyph) << "byte " << int{c.byte};
}

TEST(Cp437Table, TypedCharactersMapBackToTheirBytes) {
    for (int b = 0x20; b < 256; ++b) {
        // The glyph of this byte, ⌂, has no way back through UnicodeToCp437, as asserted below.
        if (b == 0x7F) continue;
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << "byte " << b;
    }
    EXPECT_EQ(UnicodeToCp437(U'☺'), std::nullopt) << "a control glyph must not type a control byte";
    EXPECT_EQ(UnicodeToCp437(U'⌂'), std::nullopt);
    EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
}

TEST(Cp437Table, EveryGlyphShownMapsBackToItsByteControlGlyphsIncluded) {
    // Starts at 1 because byte 0 shows as a space, and a space maps back to 32.
    for (int b = 1; b < 256; ++b) EXPECT_EQ(Cp437ForGlyph(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << "byte " << b;
    EXPECT_EQ(Cp437ForGlyph(U' '), 0x20) << "a space is byte 32, never 0";
    EXPECT_EQ(Cp437ForGlyph(U'☺'), 0x01);
    EXPECT_EQ(Cp437ForGlyph(U'\u0001'), std::nullopt) << "a control character is no glyph";
    EXPECT_EQ(Cp437ForGlyph(U'\u0085'), std::nullopt);
    EXPECT_EQ(Cp437ForGlyph(U'€'), std::nullopt);
}

}  // namespace
}  // namespace lorven::tv
