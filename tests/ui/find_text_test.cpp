// Tests of the search behind Find and Find Again and of matching a
// contents line with its section heading, the shipped manual's included.
#include "app/find_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/section_heading.h"
#include "support/string_utils.h"

namespace lorven {
namespace {

const std::string kRule(20, '\xCD');

TEST(FindTextTest, FindsWithoutCaseFromTheGivenLineAndWrapsToTheFirst) {
    const std::vector<std::string> lines = {"program demo;",     "begin", "  WriteLn('one');", "  x := 1;",
                                            "  writeln('two');", "end."};
    struct Case {
        const char* text;
        size_t from;
        std::optional<size_t> line;
        size_t column;
    };
    const Case cases[] = {
        {"writeln", 0, 2, 2},  // capitals in the line
        {"WRITELN", 3, 4, 2},  // capitals in the text, from a later line
        {"writeln", 5, 2, 2},  // past the last match: wraps to the first
        {"writeln", 6, 2, 2},  // from past the end: the first line
        {"x :=", 3, 3, 2},     // the line From itself is looked at first
        {"x :=", 4, 3, 2},     // and last, after the wrap
        {"END.", 1, 5, 0},
        {"('", 0, 2, 9},  // the first match in a line
        {"absent", 0, std::nullopt, 0},
        {"", 0, std::nullopt, 0},
        {"program demo;!", 0, std::nullopt, 0},  // longer than the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.from));
        const std::optional<TextMatch> match = FindText(lines, c.text, c.from);
        ASSERT_EQ(match.has_value(), c.line.has_value());
        if (!match) continue;
        EXPECT_EQ(match->line, *c.line);
        EXPECT_EQ(match->column, c.column);
    }
    EXPECT_FALSE(FindText({}, "a", 0));
}

// Only ASCII letters have a case; other bytes are found as they are.
TEST(FindTextTest, LettersBeyondAsciiMatchOnlyThemselves) {
    const std::vector<std::string> lines = {"gr\x81n", "GR\x9AN"};
    EXPECT_EQ(FindText(lines, "GR\x81N", 0)->line, 0u);
    EXPECT_EQ(FindText(lines, "gr\x9An", 0)->line, 1u);
}

TEST(SectionHeadingTest, AContentsLineNamesTheHeadingOfItsNumberAndTitleBetweenDoubleRules) {
    const std::vector<std::string> lines = {
        "Contents",                // 0
        "   2.  Starting",         // 1
        "  12.  Separator lines",  // 2
        "   3.  Missing",          // 3: no heading of this title
        "   4.  Unruled",          // 4: its heading has a rule below only
        "2. starting",             // 5: a numbered line outside the rules
        " 4. UNRULED",             // 6
        kRule,                     // 7
        " 12. SEPARATOR LINES",    // 8
        kRule,                     // 9
        " 2. STARTING",            // 10
        kRule,                     // 11
        " 3. MISSING SOMETHING",   // 12
        kRule,                     // 13
    };
    struct Case {
        size_t line;
        std::optional<size_t> heading;
    };
    const Case cases[] = {{1, 10},           {2, 8},   {3, std::nullopt}, {4, std::nullopt}, {5, 10}, {0, std::nullopt},
                          {7, std::nullopt}, {10, 10}, {99, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(SectionHeadingLine(lines, c.line), c.heading) << "line " << c.line;
}

TEST(SectionHeadingTest, LinesThatAreNotNumberedTitlesNameNoSection) {
    const std::vector<std::string> titled = {kRule, " 1. A", kRule};
    for (const char* line : {"1.", "1.A", " .  A", "1  A", "x1.  A", "1. ", ""}) {
        std::vector<std::string> lines = titled;
        lines.push_back(line);
        EXPECT_EQ(SectionHeadingLine(lines, 3), std::nullopt) << line;
    }
}

std::vector<std::string> ShippedManualLines() {
    std::ifstream in(std::string(LORVEN_SOURCE_DIR) + "/doc/LORVEN.DOC", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// Every line of the table of contents, from "Contents" to its first rule,
// leads to its own section's heading.
TEST(SectionHeadingTest, EveryContentsLineOfTheShippedManualLeadsToItsSection) {
    const std::vector<std::string> lines = ShippedManualLines();
    size_t line = 0;
    while (line < lines.size() && lines[line] != "Contents") ++line;
    ASSERT_LT(line, lines.size());
    int sections = 0;
    for (line += 2; line < lines.size() && !lines[line].starts_with("\xCD"); ++line) {
        if (lines[line].empty()) continue;
        SCOPED_TRACE(lines[line]);
        const std::optional<size_t> heading = SectionHeadingLine(lines, line);
        ASSERT_TRUE(heading.has_value());
        ++sections;
        // "  16.  lorvenfmt, the batch formatter" leads to
        // " 16. LORVENFMT, THE BATCH FORMATTER".
        std::string expected = " " + std::to_string(sections) + ". " + lines[line].substr(lines[line].find(".  ") + 3);
        StrUpper(expected);
        EXPECT_EQ(lines[*heading], expected);
        EXPECT_GT(*heading, line);
    }
    EXPECT_GE(sections, 17);
}

}  // namespace
}  // namespace lorven
