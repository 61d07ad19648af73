// The light token reader: the tokens of a line and the comment state it
// carries to the next.
#include "engine/pascal_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/byte_search.h"

namespace lorven {
namespace {

// Lines with their storage padded, as the lines of a run are for the
// reader's byte searches.
std::vector<std::string> Padded(std::vector<std::string> lines) {
    for (std::string& line : lines) ReservePadding(line);
    return lines;
}

// The tokens of Lines read one after another, each as KIND:TEXT@COLUMN
// (w word, s symbol, q string, d directive), lines parted by '/'.
std::string TokensOf(const std::vector<std::string>& lines) {
    PascalTokens tokens;
    std::string out;
    const std::vector<std::string> padded = Padded(lines);
    for (const std::string& line : padded) {
        if (&line != &padded.front()) out += " /";
        tokens.SetLine(line);
        PascalToken t;
        while (tokens.Next(t)) {
            static constexpr char kKinds[] = {'w', 's', 'q', 'd'};
            out += ' ';
            out += kKinds[static_cast<int>(t.kind)];
            out += ':' + std::string(t.text) + '@' + std::to_string(t.column);
        }
    }
    return out;
}

TEST(PascalTokens, ReadsWordsSymbolsStringsAndDirectivesAndPassesOverComments) {
    struct Case {
        std::vector<std::string> lines;
        std::string want;
    };
    const Case cases[] = {
        {{"a_1:=b2;"}, " w:a_1@0 s::=@3 w:b2@5 s:;@7"},
        {{"x<=y<>z>=1..2"}, " w:x@0 s:<=@1 w:y@3 s:<>@4 w:z@6 s:>=@7 w:1@9 s:..@10 w:2@12"},
        {{"s:='it''s'#13#$0a'x';"}, " w:s@0 s::=@1 q:'it''s'#13#$0a'x'@3 s:;@20"},
        {{"'open to the end"}, " q:'open to the end@0"},
        {{"a{b}c(*d*)e//f"}, " w:a@0 w:c@4 w:e@10"},
        {{"{$MODE ObjFPC}{$h+}x"}, " d:MODE ObjFPC@0 d:h+@14 w:x@19"},
        {{"(*$mode delphi*)y"}, " d:mode delphi@0 w:y@16"},
        // Comments do not nest: the other kind's opener is comment text.
        {{"{ (* } a *) b"}, " w:a@7 s:*@9 s:)@10 w:b@12"},
        {{"(* { *) c } d"}, " w:c@8 s:}@10 w:d@12"},
        // A comment goes on over the lines until it closes.
        {{"a { b", "c", "d } e"}, " w:a@0 / / w:e@4"},
        {{"(* x", "*) y"}, " / w:y@3"},
        // A directive left open ends at the line's end; its comment goes on.
        {{"{$ifdef x", "} z"}, " d:ifdef x@0 / w:z@2"},
        // No string opens inside a comment, no comment inside a string.
        {{"{ ' } w '{'"}, " w:w@6 q:'{'@8"},
    };
    for (const Case& c : cases) EXPECT_EQ(TokensOf(c.lines), c.want) << c.lines.front();
}

// The ';' outside brackets of Lines as ;@COLUMN and the brackets left open
// at each line's end as =DEPTH, read by the full reader (its brackets
// counted here) or by the one that looks for nothing else.
std::string SemicolonsOutsideOf(const std::vector<std::string>& lines, bool semicolonsOnly) {
    PascalTokens tokens;
    std::string out;
    int depth = 0;
    for (const std::string& line : Padded(lines)) {
        tokens.SetLine(line);
        PascalToken t;
        while (semicolonsOnly ? tokens.NextSemicolonOutside(t, depth) : tokens.Next(t)) {
            if (t.kind != TokenKind::symbol) continue;
            if (t.text == "(" || t.text == "[") ++depth;
            else if (t.text == ")" || t.text == "]") --depth;
            else if (t.text == ";" && (semicolonsOnly || depth == 0)) out += " ;@" + std::to_string(t.column);
        }
        out += " =" + std::to_string(depth);
    }
    return out;
}

TEST(PascalTokens, TheSemicolonsOutsideBracketsAreTheOnesTheFullReaderFinds) {
    const std::vector<std::string> cases[] = {
        {"function f(a: array [0..1] of byte; b: integer): (x, y);"},
        {"p(';'#59'it''s;)'); q"},
        {"'open ( to the end"},
        {"a(*;*)b{;}c(.d.)e*)f//(;"},
        {"g(/ h ]/* i"},
        {"{$ifdef x;", "(y;) } z(", "(* ; ", "*) ;"},
        {"(*$i+*)(s) {$h+} [t]"},
        {"{ (* } ( *) ; (* { *) ) } ;"},
        // A bracket closed more often than opened: no ';' ends the part
        // until one opens again.
        {"x); y; (z;", "); w;"},
    };
    for (const std::vector<std::string>& lines : cases)
        EXPECT_EQ(SemicolonsOutsideOf(lines, true), SemicolonsOutsideOf(lines, false)) << lines.front();
}

}  // namespace
}  // namespace lorven
