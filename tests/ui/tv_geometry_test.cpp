// Tests of rectangles, message formatting, hot-key helpers and collections.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tv/collection.h"
#include "tv/format_str.h"
#include "tv/hot_keys.h"
#include "tv/rect.h"

namespace lorven::tv {
namespace {

// Checks the parts that need no screen or application: rectangle arithmetic, message formatting,
// tilde-marked hot keys and the growing collection. The tests share no state and can run in any
// order. Where a function has several special cases, a table pairs input with expected text and a
// failure prints the input that caused it.
TEST(TRectTest, ArithmeticKeepsRightAndBottomExclusive) {
    TRect r(2, 3, 10, 8);
    EXPECT_EQ(r.Width(), 8);
    EXPECT_EQ(r.Height(), 5);
    EXPECT_TRUE(r.Contains({2, 3}));
    EXPECT_FALSE(r.Contains({10, 3}));
    EXPECT_FALSE(r.Contains({2, 8}));
    // TRect(r) makes a copy for the call, so r stays (2, 3, 10, 8) for the checks that follow.
    // Growing by -1 pulls both corners in: 2+1, 3+1, 10-1, 8-1.
    EXPECT_EQ(TRect(r).Grow(-1, -1), TRect(3, 4, 9, 7));
    EXPECT_EQ(TRect(r).Move(5, -3), TRect(7, 0, 15, 5));
    // The larger of the two top-left corners and the smaller of the two bottom-right ones: max(2,
    // 5), max(3, 0), min(10, 20), min(8, 4).
    EXPECT_EQ(TRect(r).Intersect(TRect(5, 0, 20, 4)), TRect(5, 3, 10, 4));
    EXPECT_EQ(TRect(r).Union(TRect(0, 0, 1, 1)), TRect(0, 0, 10, 8));
    EXPECT_TRUE(TRect(r).Intersect(TRect(20, 20, 30, 30)).IsEmpty());
}

TEST(FormatStrTest, FillsPlaceholdersAndLeavesTextWithoutArgumentsAlone) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // An empty argument list turns formatting off, so a file name with %d in it survives. A list
    // that is merely too short leaves the placeholder blank: "%d and %d" with 1 gives "1 and ".
    const std::vector<Case> cases = {
        {"Value not in the range %d to %d", {int64_t{5}, int64_t{127}}, "Value not in the range 5 to 127"},
        {"Cannot open 100%d.PAS", {}, "Cannot open 100%d.PAS"},
        {"%s has %d lines", {std::string("A.PAS"), int64_t{3}}, "A.PAS has 3 lines"},
        {"[%5d|%-4s]", {int64_t{42}, std::string("ab")}, "[   42|ab  ]"},
        {"100%% of %d", {int64_t{-7}}, "100% of -7"},
        {"%d and %d", {int64_t{1}}, "1 and "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatStr(c.format, c.args), c.expected) << "format: " << c.format;
    }
}

TEST(HotKeysTest, LettersBetweenTildesAnswerToTheirAltCodes) {
    EXPECT_EQ(CStrLen("~O~ptions"), 7);
    EXPECT_EQ(CStrLen("O~K~"), 2);
    EXPECT_EQ(HotKey("E~x~it"), 'X');
    EXPECT_EQ(HotKey("Cancel"), 0);
    EXPECT_EQ(GetAltCode('x'), kbAltX);
    EXPECT_EQ(GetAltCode('F'), kbAltF);
    EXPECT_EQ(GetAltCode('3'), kbAlt3);
    EXPECT_EQ(GetAltChar(kbAltM), 'M');
    EXPECT_EQ(GetAltChar(kbAlt0), '0');
    EXPECT_EQ(GetAltChar(kbF3), 0);
    EXPECT_TRUE(MatchesHotKey(KeyDownEvent{kbAltO, kbAltShift}, 'O', false));
    EXPECT_FALSE(MatchesHotKey(KeyDownEvent{'o', 0}, 'O', false));
    EXPECT_TRUE(MatchesHotKey(KeyDownEvent{'o', 0}, 'O', true));
}

TEST(TCollectionTest, GrowsByDeltaAndRefusesItemsPastTheLimit) {
    TCollection<int> c(5, 5);
    EXPECT_EQ(c.Limit(), 5);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(c.Insert(i));
    // The sixth item passed the limit of 5, which rose by the delta of 5. The fill loop below
    // needs ASSERT_TRUE: after a refused insert Count would stop rising and the loop would not
    // end.
    EXPECT_EQ(c.Limit(), 10);
    while (c.Count() < MaxCollectionSize) ASSERT_TRUE(c.Insert(0));
    EXPECT_FALSE(c.Insert(1));
    EXPECT_EQ(c.Count(), MaxCollectionSize);
    EXPECT_EQ(c.At(5), 5);
}

}  // namespace
}  // namespace lorven::tv
