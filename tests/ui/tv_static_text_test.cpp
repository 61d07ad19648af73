// Tests of static text layout: line breaks, centring, wrapping and cutting.
#include <gtest/gtest.h>

#include "tests/ui/tv_fixture.h"
#include "tv/static_text.h"

namespace lorven::tv::testing {
namespace {

// Checks how text is broken into rows, first on the bare layout function and then on screen. Rows
// flattens a layout into one string, "^" before a centred line and "|" after each line, so empty
// lines show up too.
std::string Rows(const std::vector<TStaticText::Line>& lines) {
    std::string s;
    for (const auto& l : lines) s += (l.centred ? "^" : "") + l.text + "|";
    return s;
}

TEST(StaticTextLayoutTest, BreaksCentresAndWrapsLines) {
    struct Case {
        const char* text;
        int width;
        const char* rows;
    };
    // Wrapping goes back to the last blank that fits, and a word wider than the view is cut: 12
    // letters at width 5 give 5, 5 and 2. \x03 centres at the start of a line but is plain text
    // after the a.
    const Case cases[] = {
        {"one\rtwo", 10, "one|two|"},
        {"\rname", 10, "|name|"},
        {"\r\x03name", 10, "|^name|"},
        {"Copy \rA.PAS", 20, "Copy |A.PAS|"},
        {"alpha beta gamma", 10, "alpha beta|gamma|"},
        {"alpha beta gamma", 12, "alpha beta|gamma|"},
        {"alpha beta", 5, "alpha|beta|"},
        {"abcdefghijkl", 5, "abcde|fghij|kl|"},
        {"end\r", 10, "end||"},
        {"a\x03"
         "b",
         10,
         "a\x03"
         "b|"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rows(TStaticText::Layout(c.text, c.width)), c.rows) << "text: " << c.text;
    }
}

using StaticTextTest = TvTest;

TEST_F(StaticTextTest, CentresMarkedLinesAndCutsAtTheBottom) {
    // The literal is split because \x03ab would be read as one hex escape.
    auto* text = new TStaticText(TRect(0, 0, 10, 2),
                                 "\x03"
                                 "ab\rleft\rlost");
    Desk().Insert(text);
    EXPECT_EQ(DeskText(0, 0, 10), "    ab    ");
    EXPECT_EQ(DeskText(0, 1, 10), "left      ");
    EXPECT_NE(DeskText(0, 2, 4), "lost");
}

}  // namespace
}  // namespace lorven::tv::testing
