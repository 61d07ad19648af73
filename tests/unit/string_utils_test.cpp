// String utilities: case-blind comparison with blank padding, trimming,
// case changes and number conversion.
#include "support/string_utils.h"

#include <gtest/gtest.h>

namespace lorven {
namespace {

TEST(StrCompare, IgnoresCaseAndPadsWithBlanks) {
    struct Case {
        std::string a, b;
        CompareResult want;
    };
    // The shorter text is compared as if filled with blanks (32): a tab (9) sorts below that and
    // '!' (33) above it. Letters must fold to upper case for '_' (95) to follow 'Z' (90), since
    // 'z' is 122.
    const Case cases[] = {
        {"begin", "BEGIN", CompareResult::equal},
        {"end", "end ", CompareResult::equal},
        {"", "   ", CompareResult::equal},
        {"AB", "AB\t", CompareResult::greater},
        {"AB", "AB!", CompareResult::less},
        {"a_b", "aZb", CompareResult::greater},  // '_' sorts after every letter
        {"abc", "abd", CompareResult::less},
        {"\x8e", "\x84", CompareResult::greater},  // bytes above 127 never fold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrCompare(c.a, c.b), c.want) << "'" << c.a << "' vs '" << c.b << "'";
        EXPECT_EQ(StrEqual(c.a, c.b), c.want == CompareResult::equal) << c.a;
    }
}

TEST(Trim, RemovesBlanksOnlyFromBothEnds) {
    EXPECT_EQ(Trim("   "), "");
    // Only the space character counts as a blank, so the tab stays and also shields what follows
    // it.
    EXPECT_EQ(Trim(" \tx "), "\tx");
    EXPECT_EQ(Trim("  {+s}  "), "{+s}");
}

TEST(CaseChanges, TouchAsciiLettersOnly) {
    // The literal is split because a hex escape takes as many hex digits as follow, and "c" and
    // "D" would be read as part of it.
    std::string s =
        "Ab\x8e"
        "cD";
    StrLower(s);
    EXPECT_EQ(s,
              "ab\x8e"
              "cd");
    StrUpper(s);
    EXPECT_EQ(s,
              "AB\x8e"
              "CD");
    // A letter is raised at the start and after an underscore, and the others are lowered:
    // "MY_FILE_NAME" loses its inner capitals.
    const std::pair<std::string, std::string> caps[] = {
        {"MY_FILE_NAME", "My_File_Name"}, {"a__b", "A__B"}, {"_x", "_X"}, {"", ""}, {"x1", "X1"}};
    for (const auto& [in, want] : caps) {
        std::string w = in;
        StrCapitalize(w);
        EXPECT_EQ(w, want) << in;
    }
}

TEST(NumberText, ConvertsPascalIntegersAndRefusesTheRest) {
    // The sign stands before the "$", and blanks are accepted around the number but not inside it.
    // The range is that of int32_t: -2147483648 is taken while 2147483648 gives kNoInteger, as
    // does a sign or "$" without digits.
    const std::pair<std::string, int32_t> cases[] = {
        {" 42 ", 42},
        {"$1F", 31},
        {"-$1f", -31},
        {"+7", 7},
        {"-2147483648", INT32_MIN},
        {"", kNoInteger},
        {"12a", kNoInteger},
        {"2147483648", kNoInteger},
        {"+", kNoInteger},
        {"$", kNoInteger},
        {"1 2", kNoInteger},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(StrToIntDef(text), want) << "'" << text << "'";
    // The values sit where the number of digits grows or 32 bits run out. INT64_MIN has no
    // positive counterpart in int64_t, so a conversion cannot simply negate it first.
    const std::pair<int64_t, std::string> texts[] = {{-5, "-5"},
                                                     {0, "0"},
                                                     {9, "9"},
                                                     {10, "10"},
                                                     {99, "99"},
                                                     {100, "100"},
                                                     {32768, "32768"},
                                                     {4294967295LL, "4294967295"},
                                                     {4294967296LL, "4294967296"},
                                                     {INT64_MIN, "-9223372036854775808"}};
    for (const auto& [n, want] : texts) EXPECT_EQ(IntToStrTrim(n), want) << n;
    EXPECT_EQ(CharString('*', 0), "");
    EXPECT_EQ(CharString('*', 3), "***");
}

}  // namespace
}  // namespace lorven
