// Tests of the terminal output writer: the cell diff, cursor moves, colours.
#include "tv/driver/terminal_writer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tv/driver/cp437_table.h"

namespace lorven::tv {
namespace {

// OUT without the CSI sequences the writer puts in it.
std::string WithoutSequences(std::string_view out) {
    std::string text;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\x1b') {
            text += out[i];
            continue;
        }
        // Steps over the bracket, then up to the byte before the final letter. In ESC [1;1HZ the
        // line after the loop lands on H, and the for loop moves on to Z.
        if (i + 1 < out.size() && out[i + 1] == '[') ++i;
        while (i + 1 < out.size() && !std::isalpha(static_cast<unsigned char>(out[i + 1]))) ++i;
        ++i;
    }
    return text;
}

// A 10 by 3 writer whose first full frame was already sent.
class TerminalWriterTest : public testing::Test {
protected:
    // Drops the first full frame, so the tests see only what changed after it.
    TerminalWriterTest() { writer.Render(); }
    // Cells lie row by row, so (5, 1) is index 15. The 10 is the fixture's width and no longer
    // fits after Resize().
    TScreenCell& At(int x, int y) { return writer.Cells()[static_cast<size_t>(y * 10 + x)]; }
    TerminalWriter writer{10, 3, ColorMode::Color16};
};

TEST_F(TerminalWriterTest, FirstFrameSendsEveryCellAndTheSecondNothing) {
    TerminalWriter fresh(4, 2, ColorMode::Color16);
    const std::string first = fresh.Render();
    // All the cells share one colour, so it is sent once, before the first.
    EXPECT_EQ(first, "\x1b[0m\x1b[1;1H\x1b[37;40m    \x1b[2;1H    \x1b[?25l");
    EXPECT_EQ(fresh.Render(), "");
}

TEST_F(TerminalWriterTest, UnchangedBufferWritesNothing) { EXPECT_EQ(writer.Render(), ""); }

TEST_F(TerminalWriterTest, ChangedCellWritesOnlyAMoveAndItsGlyph) {
    At(5, 1).ch = 'X';
    EXPECT_EQ(writer.Render(), "\x1b[2;6HX");
    EXPECT_EQ(writer.Render(), "");
}

TEST_F(TerminalWriterTest, NearbyChangesUseShortMoves) {
    At(2, 1).ch = 'A';
    At(3, 1).ch = 'B';  // adjacent: no move
    At(6, 1).ch = 'C';  // same row: cursor forward
    At(0, 2).ch = 'D';  // next row: position
    // After B the cursor stands on column 4, so C on column 6 needs a move of two.
    EXPECT_EQ(writer.Render(), "\x1b[2;3HAB\x1b[2CC\x1b[3;1HD");
}

TEST_F(TerminalWriterTest, ColourChangesSendOnlyTheChangedHalf) {
    At(0, 0) = {'a', 0x1E};
    At(1, 0) = {'b', 0x1F};
    At(2, 0) = {'c', 0x4F};
    // 0x1E to 0x1F changes only the text colour, 0x1F to 0x4F only the background.
    EXPECT_EQ(writer.Render(), "\x1b[1;1H\x1b[93;44ma\x1b[97mb\x1b[41mc");
}

// The low four bits are the text and the high four the background. Red and blue trade places
// between the two numberings: 0x4C is background 4, sent as 41, and text 12, sent as 91.
// Background 8 and up is a bright colour, 100 to 107.
TEST(TerminalWriter, AttributesMapToAnsiColours) {
    const struct {
        uint8_t attr;
        std::string_view sgr;
    } cases[] = {
        {0x07, "37;40"}, {0x70, "30;47"}, {0x1F, "97;44"},  {0x4C, "91;41"},  {0x2A, "92;42"},  {0x3B, "96;46"},
        {0x5D, "95;45"}, {0x68, "90;43"}, {0x80, "30;100"}, {0xF1, "34;107"}, {0x9E, "93;104"},
    };
    for (const auto& c : cases) {
        TerminalWriter writer(1, 1, ColorMode::Color16);
        writer.Cells()[0] = {'x', c.attr};
        EXPECT_EQ(writer.Render(), "\x1b[0m\x1b[1;1H\x1b[" + std::string(c.sgr) + "mx\x1b[?25l")
            << "attr " << std::hex << int{c.attr};
    }
}

// Each sequence starts with 0, which clears the bold or reverse of the cell before.
TEST(TerminalWriter, MonochromeShowsLightBackgroundsReversedAndBrightTextBold) {
    const struct {
        uint8_t attr;
        std::string_view sgr;
    } cases[] = {
        {0x07, "\x1b[0m"}, {0x70, "\x1b[0;7m"}, {0x1F, "\x1b[0;1m"}, {0x20, "\x1b[0m"}, {0xF0, "\x1b[0;7m"},
    };
    for (const auto& c : cases) {
        TerminalWriter writer(1, 1, ColorMode::Monochrome);
        writer.Cells()[0] = {'x', c.attr};
        EXPECT_EQ(writer.Render(), "\x1b[0m\x1b[1;1H" + std::string(c.sgr) + "x\x1b[?25l")
            << "attr " << std::hex << int{c.attr};
    }
}

TEST(TerminalWriter, NoByteOfTheBufferReachesTheTerminalAsAControlCharacter) {
    TerminalWriter writer(16, 16, ColorMode::Color16);
    for (int b = 0; b < 256; ++b) writer.Cells()[static_cast<size_t>(b)].ch = static_cast<uint8_t>(b);
    // What is left after taking out our own sequences must be plain glyphs.
    const std::string text = WithoutSequences(writer.Render());
    std::string glyphs;
    for (int b = 0; b < 256; ++b) glyphs += Cp437ToUtf8(static_cast<uint8_t>(b));
    EXPECT_EQ(text, glyphs);
    // The comparison above would still hold if the glyph table itself contained a control byte, so
    // the bytes are checked on their own.
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_FALSE(u < 0x20 || u == 0x7F) << "control byte " << int{u} << " in the output";
    }
}

TEST_F(TerminalWriterTest, InvalidateAndResizeResendTheWholeScreen) {
    writer.Invalidate();
    // No cell has changed, yet the reset, the colour and every row are sent again.
    EXPECT_EQ(writer.Render(),
              "\x1b[0m\x1b[1;1H\x1b[37;40m          \x1b[2;1H          "
              "\x1b[3;1H          \x1b[?25l");
    writer.Resize(3, 1);
    EXPECT_EQ(writer.Width(), 3);
    EXPECT_EQ(writer.Cells().size(), 3u);
    EXPECT_EQ(writer.Render(), "\x1b[0m\x1b[1;1H\x1b[37;40m   \x1b[?25l");
}

TEST_F(TerminalWriterTest, VisibleCursorIsPlacedAfterTheCellsAndHiddenAgain) {
    writer.SetCursor(2, 1, true);
    EXPECT_EQ(writer.Render(), "\x1b[2;3H\x1b[?25h");
    EXPECT_EQ(writer.Render(), "");
    At(0, 0).ch = 'Z';
    // Writing Z moves the terminal's cursor, so it is put back at (2, 1). It is already visible
    // and needs no second show sequence.
    EXPECT_EQ(writer.Render(), "\x1b[1;1HZ\x1b[2;3H");
    writer.SetCursor(2, 1, false);
    EXPECT_EQ(writer.Render(), "\x1b[?25l");
}

}  // namespace
}  // namespace lorven::tv
