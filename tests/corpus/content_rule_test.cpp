// Tests of the content-rule checker that the corpus and fuzz tests rely on.
#include "tests/support/content_rule.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace lorven {
namespace {

// Feeds pairs of source and target text to CheckContentRule and compares the verdict with the
// expected one. Each table row becomes a test of its own through the parameterised fixture, with
// '*' as the filler byte throughout. The two report tests then look inside a breach: its line
// numbers, its columns and the text DescribeBreach makes of it.
struct RuleCase {
    const char* name;
    std::string source;
    std::string target;
    LetterCase letterCase;
    // A row marked false passes on whatever breach the checker finds; which one it was is not
    // compared.
    bool keepsRule;
};

// GoogleTest prints a parameter with this operator; without it the log would show the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.name; }

class ContentRuleCase : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ContentRuleCase, CheckerAcceptsExactlyTheAllowedChanges) {
    const RuleCase& c = GetParam();
    const auto breach = CheckContentRule(c.source, c.target, '*', c.letterCase);
    EXPECT_EQ(!breach.has_value(), c.keepsRule) << c.name << (breach ? "\n" + DescribeBreach(*breach) : "");
}

// 72 characters: two delimiters of two characters each around 68 filler bytes.
const std::string kSeparator = "(*" + std::string(68, '*') + "*)";
constexpr LetterCase may = LetterCase::mayChange;
constexpr LetterCase kept = LetterCase::kept;

// Many rows pair up to mark the edge of one allowance. Blanks may be inserted in "x:=a+b;", but
// the one in "a b" may not be removed; a line of '*' may vanish, but "(*===*)" is text because the
// filler is '*'. Trailing blanks in the target are a breach even where the source has the same
// ones. The last row differs only after 70000 equal characters, so a checker that cut long lines
// short would miss it.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentRuleCase,
    ::testing::Values(
        RuleCase{"identical texts", "begin\r\n  x;\r\nend.\r\n", "begin\r\n  x;\r\nend.\r\n", kept, true},
        RuleCase{"line ends differ", "a\rb\r\nc\nd", "a\nb\nc\nd\n", kept, true},
        RuleCase{"text after Ctrl-Z is not a line",
                 "a\n\x1A"
                 "junk",
                 "a\n", kept, true},
        RuleCase{"leading blanks changed", "    x:=1;\n", "   x:=1;\n", kept, true},
        RuleCase{"blank line given blanks", "\n", "      \n", kept, false},
        RuleCase{"blank-only line emptied", "  \t \n", "\n", kept, true},
        RuleCase{"blanks inserted inside", "x:=a+b;", "x := a + b;", kept, true},
        RuleCase{"blank added at the end", "x:=a+b;", "x := a + b; ", kept, false},
        RuleCase{"trailing blanks kept", "a \t\n", "a \t\n", kept, false},
        RuleCase{"letter case changed", "Begin X END", "begin x end", may, true},
        RuleCase{"letter case changed in strict mode", "Begin", "begin", kept, false},
        RuleCase{"separator lines dropped", kSeparator + "\nprocedure p;\n", "procedure p;\n", kept, true},
        RuleCase{"separator lines added", "procedure p;\n", kSeparator + "\n" + kSeparator + "\nprocedure p;\n", kept,
                 true},
        RuleCase{"separator of another filler is text", "(*===*)\nx\n", "x\n", kept, false},
        RuleCase{"leading tabs replaced by spaces", "\t \tx\n", "   x\n", kept, true},
        RuleCase{"leading tabs kept", "\t x:=1\n", "\t x := 1\n", kept, true},
        RuleCase{"indentation of other tabs", "\tx\n", "\t\tx\n", kept, false},
        RuleCase{"tab inserted", "a+b\n", "a\t+b\n", kept, false},
        RuleCase{"tab turned into blanks", "a\tb\n", "a   b\n", kept, false},
        RuleCase{"inner blank removed", "a b\n", "ab\n", kept, false},
        RuleCase{"trailing blanks removed", "a \t \n", "a\n", kept, true},
        RuleCase{"byte-order mark kept before the indentation", "\xEF\xBB\xBF  x\n", "\xEF\xBB\xBF   x\n", kept, true},
        RuleCase{"byte-order mark before a dropped separator", "\xEF\xBB\xBF" + kSeparator + "\nx\n", "\xEF\xBB\xBFx\n",
                 kept, true},
        RuleCase{"byte-order mark lost", "\xEF\xBB\xBFx\n", "x\n", kept, false},
        RuleCase{"byte-order mark added", "x\n", "\xEF\xBB\xBFx\n", kept, false},
        RuleCase{"byte-order mark moved behind the indentation", "\xEF\xBB\xBFx\n", "  \xEF\xBB\xBFx\n", kept, false},
        RuleCase{"character lost at the end", "abc\n", "ab\n", kept, false},
        RuleCase{"character added", "ab\n", "abc\n", kept, false},
        RuleCase{"characters swapped", "ab\n", "ba\n", may, false},
        RuleCase{"non-letter changed in case", "[1]\n", "{1}\n", may, false},
        RuleCase{"high byte is no letter", "\xE4\n", "\xC4\n", may, false},
        RuleCase{"line lost", "a\nb\n", "a\n", kept, false}, RuleCase{"line added", "a\n", "a\nb\n", kept, false},
        RuleCase{"line split", "a b\n", "a\nb\n", kept, false},
        RuleCase{"long line keeps its tail", std::string(70000, 'x') + "y", std::string(70000, 'x'), kept, false}),
    [](const ::testing::TestParamInfo<RuleCase>& testCase) {
        std::string name = testCase.param.name;
        // GoogleTest accepts only letters, digits and underscores here, so "text after Ctrl-Z is
        // not a line" becomes "text_after_Ctrl_Z_is_not_a_line". Row names must therefore differ
        // in more than punctuation. The cast matters because isalnum is undefined for negative
        // char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ContentRuleReport, NamesBothLinesAndTheColumnWhereTheyPart) {
    const auto breach = CheckContentRule("a\nx:=1;\n", "a\n  x:=2;\n", '*', LetterCase::mayChange);
    // Ends the test when there is no breach, before the lines below dereference it.
    ASSERT_TRUE(breach);
    EXPECT_EQ(breach->sourceLineNo, 2);
    EXPECT_EQ(breach->targetLineNo, 2);
    // Columns count from 1 in each line separately: the '1' of "x:=1;" is the fourth character,
    // and the '2' facing it is the sixth, behind two more blanks.
    EXPECT_EQ(breach->sourceColumn, 4u);
    EXPECT_EQ(breach->targetColumn, 6u);
    EXPECT_EQ(DescribeBreach(*breach),
              "source line 2, target line 2: a character was changed, lost or moved (source column 4, "
              "target column 6)\n  source: \"x:=1;\"\n  target: \"  x:=2;\"");
}

TEST(ContentRuleReport, CountsDroppedSeparatorLinesInTheLineNumbers) {
    const std::string source = "a\n" + kSeparator + "\nb\n";
    const auto breach = CheckContentRule(source, "a\nB\x01\n", '*', LetterCase::mayChange);
    ASSERT_TRUE(breach);
    EXPECT_EQ(breach->sourceLineNo, 3);
    EXPECT_EQ(breach->targetLineNo, 2);
    // The report must spell the control byte as the four characters \x01 instead of printing it
    // raw.
    EXPECT_NE(DescribeBreach(*breach).find("\"B\\x01\""), std::string::npos) << DescribeBreach(*breach);
}

}  // namespace
}  // namespace lorven
