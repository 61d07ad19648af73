// The line scanner: the words it returns, the marks it leaves and the
// comment state it carries, and its question about invalid characters.
#include "engine/line_scanner.h"

#include <gtest/gtest.h>

#include "tests/support/queued_seam.h"

namespace lorven {
namespace {

struct Scan {
    std::string words;  // words joined by '|'
    std::string marks;  // 'p' protected, '.' free
    bool brace = false, paren = false;
};

Scan ScanLine(const std::string& line, bool brace = false, bool paren = false, QueuedSeam* seam = nullptr) {
    QueuedSeam ownSeam;
    QueuedSeam& user = seam ? *seam : ownSeam;
    FormatRun run;
    run.CurLine = line;
    run.MaskLine.assign(line.size(), kFree);
    run.InBraceComment = brace;
    run.InParenComment = paren;
    run.WordStart = 0;
    Scan scan;
    for (ScanWord(run, user); run.WordStart != kNoWord; ScanWord(run, user)) {
        if (!scan.words.empty()) scan.words += '|';
        scan.words += line.substr(run.WordStart, run.WordEnd - run.WordStart + 1);
        run.WordStart = run.WordEnd + 1;
    }
    for (char m : run.MaskLine) scan.marks += m == kProtected ? 'p' : '.';
    scan.brace = run.InBraceComment;
    scan.paren = run.InParenComment;
    return scan;
}

TEST(LineScanner, ReturnsProgramWordsAndProtectsCommentsStringsAndLiterals) {
    struct Case {
        std::string line;
        bool brace, paren;
        Scan want;
    };
    const Case cases[] = {
        {"a_b2 1abc 1E10", false, false, {"a_b2|abc|E10", "..............", false, false}},
        {"'x';", false, false, {"", "ppp.", false, false}},
        {"x{c}y", false, false, {"x|y", ".ppp.", false, false}},
        {"a } b", true, false, {"b", "ppp..", false, false}},
        {"{ (* }x", false, false, {"", "ppppppp", false, true}},
        {"$1F{c", false, false, {"", "ppppp", true, false}},
        {"(*)x*)y", false, false, {"y", "pppppp.", false, false}},
        {"(**)z", false, false, {"z", "pppp.", false, false}},
        {"'it''s' x", false, false, {"x", "ppppppp..", false, false}},
        {"'open x", false, false, {"", "ppppppp", false, false}},
        {"x(", false, false, {"x", "..", false, false}},
        {"a // b {", false, false, {"a", "..pppppp", false, false}},
        {"{ // } b", false, false, {"b", "pppppp..", false, false}},
        {"r:=1e-3", false, false, {"r|e", ".....p.", false, false}},
        {"r:=x1e-3", false, false, {"r|x1e", "........", false, false}},
        {"r:=1e-x", false, false, {"r|e|x", ".......", false, false}},
    };
    for (const Case& c : cases) {
        const Scan got = ScanLine(c.line, c.brace, c.paren);
        EXPECT_EQ(got.words, c.want.words) << c.line;
        EXPECT_EQ(got.marks, c.want.marks) << c.line;
        EXPECT_EQ(got.brace, c.want.brace) << c.line;
        EXPECT_EQ(got.paren, c.want.paren) << c.line;
    }
}

TEST(LineScanner, AsksAboutEachInvalidCharacterAndStopsOnNo) {
    QueuedSeam seam;
    seam.messageAnswers = {cmCancel, cmYes};
    FormatRun run;
    const Scan scan = ScanLine("_ab := \"x\"", false, false, &seam);
    EXPECT_EQ(scan.words, "ab|x");
    ASSERT_EQ(seam.asked.size(), 3u);
    EXPECT_EQ(seam.asked[0].text, "Invalid character in line 0  (_,95). Continue processing?");
    EXPECT_EQ(seam.asked[0].options, mfError | mfYesButton | mfNoButton);
    EXPECT_EQ(seam.asked[1].text, "Invalid character in line 0  (\",34). Continue processing?");

    QueuedSeam stopper;
    stopper.messageAnswers = {cmNo};
    EXPECT_EQ(ScanLine("a % b", false, false, &stopper).words, "a");
    EXPECT_EQ(stopper.asked.size(), 1u);
}

TEST(LineScanner, AcceptsTabsAndCharactersInsideCommentsAndStrings) {
    QueuedSeam seam;
    ScanLine("a\tb '%' {%} (*?*) // !", false, false, &seam);
    EXPECT_TRUE(seam.asked.empty());
}

}  // namespace
}  // namespace lorven
