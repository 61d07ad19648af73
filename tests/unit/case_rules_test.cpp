// Tests of the reserved-word classification and the case rules.
#include "caps/case_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/string_utils.h"

namespace lorven {
namespace {

// Checks how words are classified as reserved word, directive or identifier, and how their letters
// are then recased. The first tests pin the word table and its lookup. The later ones pass a
// word's kind through CaseRuleFor to get a rule number and apply it in place with ApplyCaseRule.
// The padded variant is held to the plain one's results inside a longer line. The cases share no
// state, so they can run in any order.
TEST(ReservedWords, TableHoldsFortyEightReservedWordsThenThirteenDirectivesInLowerCase) {
    const auto& table = ReservedWordTable();
    EXPECT_EQ(table[0], "and");
    EXPECT_EQ(table[12], "end");
    // Indexes 47 and 48 pin the border between the two groups, which the loop below relies on when
    // it derives the expected kind from the position.
    EXPECT_EQ(table[47], "xor");
    EXPECT_EQ(table[48], "absolute");
    EXPECT_EQ(table[60], "virtual");
    // A set drops duplicates, so equal sizes prove that no word is listed twice. A word in both
    // groups would have two expected kinds.
    std::set<std::string_view> distinct(table.begin(), table.end());
    EXPECT_EQ(distinct.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        std::string lower(table[i]);
        StrLower(lower);
        EXPECT_EQ(lower, table[i]);
        const WordKind expected = i < 48 ? WordKind::reserved : WordKind::directive;
        EXPECT_EQ(ReservedWordKind(table[i]), expected) << table[i];
        // The table holds lower case only, so finding the upper-case copy shows that the lookup
        // ignores case.
        std::string upper(table[i]);
        StrUpper(upper);
        EXPECT_EQ(ReservedWordKind(upper), expected) << upper;
    }
}

TEST(ReservedWords, WordsOutsideTheTableAreIdentifiersWholeWordsOnly) {
    for (const std::string word : {"inherited", "exports", "library", "endif", "end ", " end", "en", "", "begin1",
                                   "b_egin", "BEGIN_", "implementations", "implementationimplementation",
                                   "\x8E"
                                   "nd",
                                   "e\x0Ed", "writeln"}) {
        EXPECT_EQ(ReservedWordKind(word), WordKind::identifier) << '"' << word << '"';
        // Passing true is the wider test: these words are not reserved even when directives count.
        EXPECT_FALSE(IsReservedWord(word, true)) << '"' << word << '"';
    }
}

TEST(ReservedWords, DirectivesCountAsReservedOnlyWhenAskedFor) {
    EXPECT_TRUE(IsReservedWord("Virtual", true));
    EXPECT_FALSE(IsReservedWord("Virtual", false));
    EXPECT_TRUE(IsReservedWord("BeGiN", false));
    EXPECT_TRUE(IsReservedWord("STRING", false));
}

struct RuleCase {
    const char* word;
    const char* expected;
};

void ExpectRules(const TCapRulesData& rules, std::initializer_list<RuleCase> cases) {
    for (const RuleCase& c : cases) {
        std::string word = c.word;
        // The kind is taken from the original spelling before ApplyCaseRule changes the word.
        // "WriteLn" is an identifier, so under the default rules it becomes "Writeln".
        ApplyCaseRule(word, CaseRuleFor(ReservedWordKind(word), MakeCaseRules(rules)));
        EXPECT_EQ(word, c.expected) << "input: " << c.word;
    }
}

TEST(CaseRules, DefaultsLowerReservedWordsAndDirectivesAndCapitalizeIdentifiers) {
    // A capital follows the start of the word and an underscore, while a digit passes unchanged.
    // "end " ends in a space, so it is no reserved word and gets the identifier rule.
    ExpectRules(DefaultCapRules(), {{"BEGIN", "begin"},
                                    {"Begin", "begin"},
                                    {"WriteLn", "Writeln"},
                                    {"MY_FILE_NAME", "My_File_Name"},
                                    {"x1", "X1"},
                                    {"Virtual", "virtual"},
                                    {"inherited", "Inherited"},
                                    {"string", "string"},
                                    {"OBJECT", "object"},
                                    {"end ", "End "}});
}

TEST(CaseRules, DirectivesFollowTheIdentifierRuleWhenTheLowByteIsClear) {
    TCapRulesData rules = DefaultCapRules();
    rules.DirectivesReserved = 0;
    // Clearing the flag moves only the directives: "FAR" becomes "Far", but "begin" still follows
    // the reserved-word rule.
    ExpectRules(rules, {{"Virtual", "Virtual"}, {"FAR", "Far"}, {"begin", "begin"}});
    rules.DirectivesReserved = 0x0100;  // high byte only: still clear
    ExpectRules(rules, {{"virtual", "Virtual"}});
}

TEST(CaseRules, UpperForReservedWordsAndIgnoreForIdentifiers) {
    // The fields are the reserved-word rule (0, upper), the identifier rule (3, unchanged) and the
    // directive flag. With the flag at 1, "interrupt" comes out in upper case.
    const TCapRulesData rules{0, 3, 1};
    ExpectRules(rules, {{"begin", "BEGIN"}, {"writeLN", "writeLN"}, {"interrupt", "INTERRUPT"}});
}

TEST(CaseRules, EachRuleChangesAsciiLettersOnly) {
    struct Case {
        uint16_t rule;
        std::string word, expected;
    };
    // Rules 0, 1 and 2 are upper, lower and capitalize; the other numbers tried leave the word
    // alone. Under rule 2 the byte 0x8E takes the first position, so the "a" after it stays small.
    // Some literals are split because a hex escape would otherwise swallow a following "a" or "B".
    const Case cases[] = {
        {0,
         "a\x8E"
         "b\x84_z9",
         "A\x8E"
         "B\x84_Z9"},
        {1,
         "A\x8E"
         "B\x84_Z9",
         "a\x8E"
         "b\x84_z9"},
        {2,
         "\x8E"
         "ab",
         "\x8E"
         "ab"},
        {3, "MiXeD", "MiXeD"},
        {4, "MiXeD", "MiXeD"},
        {0xFFFF, "MiXeD", "MiXeD"},
    };
    for (const Case& c : cases) {
        std::string word = c.word;
        ApplyCaseRule(word, c.rule);
        EXPECT_EQ(word, c.expected) << "rule " << c.rule << ", input: " << c.word;
    }
}

TEST(CaseRules, CapRuleGivesTheSameLettersAsStrCapitalize) {
    for (const std::string word :
         {"", "a", "_", "_x", "a__b", "x_", "MY_FILE_NAME", "wRITElN", "__init__", "A1_b2_C3", "\x8E_\x84x",
          "_\x8E"
          "a"}) {
        std::string ruled = word;
        ApplyCaseRule(ruled, 2);
        std::string expected = word;
        StrCapitalize(expected);
        EXPECT_EQ(ruled, expected) << "input: " << word;
    }
}

// The padded form works sixteen bytes at a time on the word in its line:
// the same letters as the plain rules, across block edges (an '_' as a
// block's last byte, words of 15 to 33 bytes), and not a byte changed
// before or after the word.
TEST(CaseRules, PaddedRulesGiveThePlainRulesLettersAndLeaveTheLineAroundTheWord) {
    // In "abcdefghijklmno_pq" the underscore is byte 16 and "p" opens the next block, so
    // capitalizing "p" needs the underscore carried across the edge.
    const std::string words[] = {"a",
                                 "wRITElN",
                                 "MY_FILE_NAME",
                                 "__x",
                                 "abcdefghijklmn_p",
                                 "abcdefghijklmno_pq",
                                 "ABCDEFGHIJKLMNO",
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdef_",
                                 "x\x8E_\x84y9Z"};
    // The mixed-case neighbours would show a stray change under the upper, lower or capitalize
    // rule. The spaces leave room for a whole block: for the word "a" it reaches 15 bytes past the
    // word.
    const std::string before = "(Ab_", after = "_cD);                ";
    for (const uint16_t rule : {kCaseUpper, kCaseLower, kCaseCap, kCaseIgnore}) {
        for (const WordKind kind : {WordKind::reserved, WordKind::identifier}) {
            // Both kinds get the same rule, so the expected letters do not depend on which one
            // CaseRuleFor picks.
            const CaseRules rules{rule, rule, true};
            for (const std::string& word : words) {
                std::string expected = word;
                ApplyCaseRule(expected, CaseRuleFor(kind, rules));
                std::string line = before + word + after;
                ApplyCaseRulePadded(std::span<char>(line).subspan(before.size(), word.size()),
                                    CaseRuleFor(kind, rules));
                EXPECT_EQ(line, before + expected + after) << "rule " << rule << ", word: " << word;
            }
        }
    }
}

TEST(CaseRules, AKnownKindSkipsTheClassification) {
    const CaseRules rules = MakeCaseRules(DefaultCapRules());
    std::string word = "Begin";
    // The caller's kind decides, not the text: "Begin" treated as an identifier keeps its capital,
    // though classifying it would give the reserved-word rule and "begin".
    ApplyCaseRule(word, CaseRuleFor(WordKind::identifier, rules));
    EXPECT_EQ(word, "Begin");
    word = "Foo";
    ApplyCaseRule(word, CaseRuleFor(WordKind::reserved, rules));
    EXPECT_EQ(word, "foo");
}

}  // namespace
}  // namespace lorven
