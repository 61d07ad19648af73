// The line scanner: the words it returns, the marks it leaves and the
// comment state it carries, and its question about invalid characters.
#include "engine/line_scanner.h"

#include <gtest/gtest.h>

#include "platform/byte_search.h"
#include "tests/support/queued_seam.h"

namespace lorven {
namespace {

// The run's state as a line begins.
struct Start {
    // True when a comment of that kind is still open from the line before. The scan then begins
    // inside it, so "a } b" with brace set yields just the word b.
    bool brace = false, paren = false;
    bool modern = false, inAsm = false, nested = false;
    // Openers met inside a comment that is already open, so the outermost one is not counted: "{ a
    // { b } { c" goes 0, 1, 0, 1 and ends with brace true and a count of 1.
    int32_t nestedBraces = 0, nestedParens = 0;
};

// Copies what the run holds once the line is used up, so a test can compare plain strings and
// flags after the run itself is gone.
struct Scan {
    std::string words;  // words joined by '|'; a name (never a keyword) has a '!' before it
    std::string marks;  // 'p' protected, '.' free
    bool brace = false, paren = false;
    std::string asked;  // the characters asked about, in order
    int32_t nestedBraces = 0, nestedParens = 0;
    bool nested = false;
};

// Feeds one line through ScanWord until no word is left. Without a seam a local one takes the
// questions, so their characters are copied into the result before it goes out of scope; a test
// that queues answers or checks whole messages passes its own.
Scan ScanLine(const std::string& line, const Start& start = {}, QueuedSeam* seam = nullptr) {
    QueuedSeam ownSeam;
    QueuedSeam& user = seam ? *seam : ownSeam;
    FormatRun run;
    run.CurLine = line;
    ReservePadding(run.CurLine);  // as the run pads it
    // One mark per character, all free at first, so each 'p' in the result was set by the scan.
    run.MaskLine.assign(line.size(), kFree);
    run.InBraceComment = start.brace;
    run.InParenComment = start.paren;
    run.Modern = start.modern;
    run.InAsm = start.inAsm;
    run.NestedComments = start.nested;
    run.NestedBraces = start.nestedBraces;
    run.NestedParens = start.nestedParens;
    // WordStart goes both ways: ScanWord searches from it and leaves there the start of the word
    // found, or kNoWord.
    run.WordStart = 0;
    Scan scan;
    // The call that finds no further word still has work to do: it marks what is left of the line
    // and sets the comment state. "$1F{c" has no words, yet ends fully protected with brace true.
    for (ScanWord(run, user); run.WordStart != kNoWord; ScanWord(run, user)) {
        if (!scan.words.empty()) scan.words += '|';
        if (run.WordIsName) scan.words += '!';
        // WordEnd is the word's last character, not one past it, hence the + 1 in the length here
        // and in the next start.
        scan.words += line.substr(run.WordStart, run.WordEnd - run.WordStart + 1);
        run.WordStart = run.WordEnd + 1;
    }
    for (char m : run.MaskLine) scan.marks += m == kProtected ? 'p' : '.';
    scan.brace = run.InBraceComment;
    scan.paren = run.InParenComment;
    // "Invalid character in line N  (C,CODE)...": C follows the '('.
    for (const std::string& text : user.Texts()) scan.asked += text[text.find('(') + 1];
    scan.nestedBraces = run.NestedBraces;
    scan.nestedParens = run.NestedParens;
    scan.nested = run.NestedComments;
    return scan;
}

TEST(LineScanner, ReturnsProgramWordsAndProtectsCommentsStringsAndLiterals) {
    struct Case {
        std::string line;
        Start start;
        std::string words, marks;
        bool brace, paren;
    };
    // Worked marks: in "r:=1e-3" the sign at index 5 belongs to the exponent and is protected,
    // though the e still comes back as a word; in "r:=x1e-3" x1e is a name, so the minus stays
    // free. In "(*)x*)y" the opener's star cannot also close the comment, which runs to the second
    // "*)". An unclosed string protects the rest of its line but carries no state onward.
    const Case cases[] = {
        {"a_b2 1abc 1E10", {}, "a_b2|abc|E10", "..............", false, false},
        {"_END:=_ + __x", {}, "_END|_|__x", ".............", false, false},
        {"'x';", {}, "", "ppp.", false, false},
        {"x{c}y", {}, "x|y", ".ppp.", false, false},
        {"a } b", {.brace = true}, "b", "ppp..", false, false},
        {"$1F{c", {}, "", "ppppp", true, false},
        {"(*)x*)y", {}, "y", "pppppp.", false, false},
        {"(**)z", {}, "z", "pppp.", false, false},
        {"'it''s' x", {}, "x", "ppppppp..", false, false},
        {"'open x", {}, "", "ppppppp", false, false},
        {"x(", {}, "x", "..", false, false},
        {"a // b {", {}, "a", "..pppppp", false, false},
        {"{ // } b", {}, "b", "pppppp..", false, false},
        {"r:=1e-3", {}, "r|e", ".....p.", false, false},
        {"r:=x1e-3", {}, "r|x1e", "........", false, false},
        {"r:=1e-x", {}, "r|e|x", ".......", false, false},
        // An opener of the other kind is comment text.
        {"{ (* }x", {}, "x", "pppppp.", false, false},
        {"(* { *)y", {}, "y", "ppppppp.", false, false},
        {"a (* } b", {.brace = true}, "b", "pppppp..", false, false},
        {"x { *) y", {.paren = true}, "y", "pppppp..", false, false},
        {"{ { } x", {}, "x", "ppppp..", false, false},
        {"(* (* *) x", {}, "x", "pppppppp..", false, false},
    };
    for (const Case& c : cases) {
        const Scan got = ScanLine(c.line, c.start);
        EXPECT_EQ(got.words, c.words) << c.line;
        EXPECT_EQ(got.marks, c.marks) << c.line;
        EXPECT_EQ(got.brace, c.brace) << c.line;
        EXPECT_EQ(got.paren, c.paren) << c.line;
        EXPECT_EQ(got.asked, "") << c.line;
    }
}

// Each kind of comment counts its own openers. With nesting, the first "}" of "{ a { b } c } d"
// takes the count from 1 to 0 and the second closes the comment, leaving d; without it the first
// closes and c is a word too.
TEST(LineScanner, NestsCommentsOnlyWhenTheRunSaysSo) {
    struct Case {
        std::string line;
        Start start;
        std::string words;
        bool brace, paren;
        int32_t nestedBraces, nestedParens;
    };
    // Some rows start in the state another line would leave: "} x } y" begins with a count of 1,
    // so x is still comment text and y is the first word.
    const Case cases[] = {
        {"{ a { b } c } d", {.nested = true}, "d", false, false, 0, 0},
        {"{ a { b } c } d", {}, "c|d", false, false, 0, 0},
        {"{ a { b } { c", {.nested = true}, "", true, false, 1, 0},
        {"} x } y", {.brace = true, .nested = true, .nestedBraces = 1}, "y", false, false, 0, 0},
        {"{ (* } x", {.nested = true}, "x", false, false, 0, 0},
        {"(* { *) x", {.nested = true}, "x", false, false, 0, 0},
        {"{{{}}} x", {.nested = true}, "x", false, false, 0, 0},
        // "(* *)" nests the same way; a "(*)" inside closes the comment.
        {"(* a (* b *) c *) d", {.nested = true}, "d", false, false, 0, 0},
        {"(* a (* b *) c *) d", {}, "c|d", false, false, 0, 0},
        {"(* a (* b *) (*", {.nested = true}, "", false, true, 0, 1},
        {"*) x *) y", {.paren = true, .nested = true, .nestedParens = 1}, "y", false, false, 0, 0},
        {"(* a (*) b", {.nested = true}, "b", false, false, 0, 0},
        {"(* { *) (* } *) x", {.nested = true}, "x", false, false, 0, 0},
        {"(*(*(**)*)*) x", {.nested = true}, "x", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const Scan got = ScanLine(c.line, c.start);
        EXPECT_EQ(got.words, c.words) << c.line;
        EXPECT_EQ(got.brace, c.brace) << c.line;
        EXPECT_EQ(got.paren, c.paren) << c.line;
        EXPECT_EQ(got.nestedBraces, c.nestedBraces) << c.line;
        EXPECT_EQ(got.nestedParens, c.nestedParens) << c.line;
    }
}

// The directive counts in the modern dialect alone, outside strings and other comments, and in any
// letter case. The directive's name and its value must each match as a whole, so "modeswitch" and
// "objfpcx" change nothing.
TEST(LineScanner, LearnsNestingFromTheModeDirectiveOfTodaysDialect) {
    struct Case {
        std::string line;
        Start start;
        bool nested;
    };
    // Rows where the directive must have no effect start from the value a wrong reading would
    // change: "{$mode }" and the cut-off "{$" begin with nesting on and must keep it.
    const Case cases[] = {
        {"{$mode objfpc}{$H+}", {.modern = true}, true},
        {"{$MODE FPC}", {.modern = true}, true},
        {"(*$Mode  ObjFpc *)", {.modern = true}, true},
        {"{$mode\tfpc}", {.modern = true}, true},
        {"{$mode delphi}", {.modern = true, .nested = true}, false},
        {"{$mode tp}", {.modern = true, .nested = true}, false},
        {"{$modeswitch objfpc}", {.modern = true}, false},
        {"{$mode objfpcx}", {.modern = true}, false},
        {"{$mode }", {.modern = true, .nested = true}, true},
        {"{ {$mode objfpc} }", {.modern = true}, false},
        {"'{$mode objfpc}'", {.modern = true}, false},
        {"{$mode objfpc}", {}, false},
        // Blanks before the name, and a directive cut off at the line's end.
        {"{$ mode objfpc}", {.modern = true}, true},
        {"{$", {.modern = true, .nested = true}, true},
        {"(*$", {.modern = true, .nested = true}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanLine(c.line, c.start).nested, c.nested) << c.line;
    // Comments after the directive nest already.
    EXPECT_EQ(ScanLine("{$mode objfpc} { a { b } c } d", {.modern = true}).words, "d");
}

// A word gets its '!' from the character before it: '@' in asm, '&' in the modern dialect. The
// prefix must touch the word, so "@ end" gives a plain end that may still be a keyword.
TEST(LineScanner, TellsNamesThatAreNeverKeywordsAndReadsTodaysLiterals) {
    struct Case {
        std::string line;
        Start start;
        std::string words, marks;
    };
    // A literal is protected with its prefix up to the first digit outside its base. In
    // "x:=&78+%12" the marks cover "&7" and "%1", while the 8 and the 2 stay free. The '&' that
    // escapes a name is left free, as in "&end".
    const Case cases[] = {
        // Labels in asm, in either dialect.
        {"@@End: jmp @@repeat", {.inAsm = true}, "!End|jmp|!repeat", "..................."},
        {"lea @object", {.inAsm = true}, "lea|!object", "..........."},
        {"p:=@x; @@", {.inAsm = false}, "p|x", "........."},
        {"@ end", {.inAsm = true}, "end", "....."},
        // Escaped names and literals of today's dialect.
        {"&end:=&17+%1010;", {.modern = true}, "!end", "......ppp.ppppp."},
        {"&_x &Begin2", {.modern = true}, "!_x|!Begin2", "..........."},
        {"x:=&78+%12", {.modern = true}, "x", "...pp..pp."},
    };
    for (const Case& c : cases) {
        const Scan got = ScanLine(c.line, c.start);
        EXPECT_EQ(got.words, c.words) << c.line;
        EXPECT_EQ(got.marks, c.marks) << c.line;
        EXPECT_EQ(got.asked, "") << c.line;
    }
}

// Outside the modern dialect '&' and '%' are asked about even before a digit. The modern dialect
// accepts them when a fitting digit or name follows, so "&8" and "%2" still raise a question.
// Inside its asm, none of the characters tried here does.
TEST(LineScanner, AsksAboutInvalidCharactersByDialectAndAsm) {
    struct Case {
        std::string line;
        Start start;
        std::string asked;
    };
    const Case cases[] = {
        {"a & b % c ?", {}, "&%?"},
        {"&x %1 &1", {}, "&%&"},
        {"a & b % c ? &8 %2", {.modern = true}, "&%?&%"},
        {"mov %eax, ?x & 1", {.inAsm = true}, "%?&"},
        {"mov %eax, ?x & 1 !", {.modern = true, .inAsm = true}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanLine(c.line, c.start).asked, c.asked) << c.line;
}

// Cancel does not stop the scan: after it answers the question about '?', the words ab and x are
// still read. No is the answer that ends the line.
TEST(LineScanner, AsksAboutEachInvalidCharacterAndStopsOnNo) {
    QueuedSeam seam;
    seam.messageAnswers = {cmCancel, cmYes};
    FormatRun run;
    const Scan scan = ScanLine("?ab := \"x\"", {}, &seam);
    EXPECT_EQ(scan.words, "ab|x");
    // Fatal on a mismatch, because the checks below index into the list.
    ASSERT_EQ(seam.asked.size(), 3u);
    // The number after the comma is the character's code, 63 for '?' and 34 for the double quote.
    EXPECT_EQ(seam.asked[0].text, "Invalid character in line 0  (?,63). Continue processing?");
    EXPECT_EQ(seam.asked[0].options, mfError | mfYesButton | mfNoButton);
    EXPECT_EQ(seam.asked[1].text, "Invalid character in line 0  (\",34). Continue processing?");

    QueuedSeam stopper;
    stopper.messageAnswers = {cmNo};
    // The word a was returned before '%' was reached; the No given there leaves b unread and no
    // second question is asked.
    EXPECT_EQ(ScanLine("a % b", {}, &stopper).words, "a");
    EXPECT_EQ(stopper.asked.size(), 1u);
}

TEST(LineScanner, AcceptsTabsAndCharactersInsideCommentsAndStrings) {
    QueuedSeam seam;
    // The line is scanned in the default dialect, where a bare '%' or '?' would raise a question,
    // so the empty list shows that the string and the comments shield them.
    ScanLine("a\tb '%' {%} (*?*) // !", {}, &seam);
    EXPECT_TRUE(seam.asked.empty());
}

}  // namespace
}  // namespace lorven
