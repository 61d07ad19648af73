// The standard layout on small whole runs, and how it reads a line's joins
// and columns: the cases the golden files do not show one rule at a time.
#include "engine/standard_layout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/run_state.h"
#include "tests/support/memory_run.h"

namespace lorven {
namespace {

std::string Standard(const std::string& source, Dialect dialect = Dialect::automatic) {
    Settings s;
    s.Options.Adjust = static_cast<uint16_t>(s.Options.Adjust & ~2u);  // capitals off
    s.Options.BreakLines = 0;
    s.Options.IndentSpaces.Set("2");
    return FormatInMemory(s, source, LineEndMode::lf, nullptr, dialect, Layout::standard).target;
}

// The lines given, each ended by a line feed.
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) text.append(line).push_back('\n');
    return text;
}

TEST(StandardLayoutJoins, OperatorsAtALinesEndOrStartJoinItToItsNeighbour) {
    // A line after one that ends in an operator (a symbol, a word, a comma),
    // or one that begins with an operator, moves with its statement's first
    // line; a comment between keeps the join. Words that only begin or end
    // like an operator word (Oracle, Brand) join nothing.
    const std::string source =
        Lines({"procedure P;", "begin", "    X := A +", "         B;", "    Y := Brand;", "      Oracle;",
               "    if C and", "       D then", "      W;", "    V := E", "         or F;", "    G(H,", "         I);",
               "    J := K +", "        { note }", "         L;", "end;"});
    EXPECT_EQ(Standard(source), Lines({"procedure P;", "begin", "  X := A +", "       B;", "  Y := Brand;", "  Oracle;",
                                       "  if C and", "     D then", "    W;", "  V := E", "       or F;", "  G(H,",
                                       "       I);", "  J := K +", "      { note }", "       L;", "end;"}));
}

TEST(StandardLayoutJoins, OnlyOperatorSymbolsJoinWhereTheyEndOrBeginALine) {
    for (const char c : std::string_view("+-*/=<>,;:.()[]^@")) {
        const bool joins = std::string_view("+-*/=<>,").find(c) != std::string_view::npos;
        EXPECT_EQ(JoinsAtEdge(c), joins) << c;
    }
}

TEST(StandardLayoutJoins, ATabReachesTheNextMultipleOfEight) {
    EXPECT_EQ(TextColumn("\tx", 1), 8);
    EXPECT_EQ(TextColumn("   \tx", 4), 8);
    EXPECT_EQ(TextColumn("\t  x", 3), 10);
    EXPECT_EQ(TextColumn("x", 0), 0);
}

TEST(StandardLayout, TabsInALinesIndentationCountToTheirColumns) {
    // The first call's lines stand at columns 8 and 17: the second moves
    // as far left as the first. A line of tabs alone changes nothing for
    // the next, and a tab past sixteen spaces still counts.
    const std::string source = Lines({"procedure P;", "begin", "\tX := F(A,", "\t\t B);", "\t\t", "    Y := G(C,",
                                      "                \t D);", "end;"});
    EXPECT_EQ(Standard(source), Lines({"procedure P;", "begin", "  X := F(A,", "           B);", "", "  Y := G(C,",
                                       "                       D);", "end;"}));
}

TEST(StandardLayout, LinesInsideWhatAnotherOpenedMoveWithItAndStopAtColumnZero) {
    // The comment's lines move left with the line that opened it; the one
    // that would pass column 0 stops there.
    EXPECT_EQ(Standard("procedure P;\n    begin\n      X := 1; { one\n  two\n        three }\n    end;\n"),
              "procedure P;\nbegin\n  X := 1; { one\ntwo\n    three }\nend;\n");
}

TEST(StandardLayout, TheOldDialectKeepsItsOwnWords) {
    // In the old dialect "try" is a name: it opens nothing.
    const std::string source = "begin\ntry := 1;\nif try > 0 then\nWriteLn;\nend.\n";
    EXPECT_EQ(Standard(source, Dialect::classic), "begin\n  try := 1;\n  if try > 0 then\n    WriteLn;\nend.\n");
}

TEST(StandardLayout, EachConditionalBranchStartsFromTheStepsBeforeTheFirst) {
    // The else branch goes back to a then whose statement has not begun:
    // its begin takes the step back as the first branch's statement did
    // not, and a statement after the branches stands as after either.
    const std::string source = Lines(
        {"procedure P;", "begin", "if A then", "{$IFDEF X}", "B",  "{$ELSE}", "begin", "C;",       "end", "{$ENDIF}",
         "else",         "D;",    "if E then", "{$IFDEF Y}", "F;", "{$ELSE}", "G;",    "{$ENDIF}", "H;",  "end;"});
    EXPECT_EQ(Standard(source),
              Lines({"procedure P;", "begin",   "  if A then", "{$IFDEF X}", "    B",  "{$ELSE}",     "  begin",
                     "    C;",       "  end",   "{$ENDIF}",    "  else",     "    D;", "  if E then", "{$IFDEF Y}",
                     "    F;",       "{$ELSE}", "    G;",      "{$ENDIF}",   "  H;",   "end;"}));
}

TEST(StandardLayout, ASecondRunChangesNothing) {
    const std::string sources[] = {
        "unit U;\ninterface\nprocedure A;\nimplementation\nprocedure A;\nvar X: Integer;\n  procedure B;\n  begin\n"
        "  end;\nbegin\nif X > 0 then\nB\nelse\nwhile X < 0 do\nInc(X);\nend;\nend.\n",
        "procedure Q(A,\n       B: Integer);\nbegin\n      case A of\n   1:\n   X;\n   else\n   Y;\n   end;\nend;\n",
    };
    for (const std::string& source : sources) {
        const std::string once = Standard(source);
        EXPECT_EQ(Standard(once), once) << source;
    }
}

}  // namespace
}  // namespace lorven
