// Block keywords, outdent and routine keywords, and re-indentation, asserted
// word by word so a golden difference can be traced to its stage.
#include "engine/block_structure.h"

#include <gtest/gtest.h>

#include "engine/separator_lines.h"
#include "tests/support/queued_seam.h"

namespace lorven {
namespace {

// Puts the indentation stages through their paces one at a time on a fresh FormatRun, with no
// source file read. A table sends single words through UpdateBlockIndent and CheckOutdentKeyword
// and compares the indent and flags they leave in the run. The re-indentation tests hand a line
// and an indent straight to ReindentLine, with a QueuedSeam giving the user's answers. The last
// test covers separator lines, which need no run.
struct WordEffect {
    const char* word;
    bool inRecordBefore;
    int blockDelta;
    bool inRecordAfter, outdent, routine, body;
};

TEST(BlockKeywords, EachWordMovesTheIndentationAndMarksTheLineAsTheRulesSay) {
    const WordEffect cases[] = {
        {"begin", false, +3, false, false, false, false},      {"BEGIN", false, +3, false, false, false, false},
        {"asm", false, +3, false, false, false, false},        {"Record", false, +3, true, false, false, false},
        {"object", false, +3, true, false, false, false},      {"case", false, +3, false, false, false, false},
        {"case", true, 0, true, false, false, false},          {"repeat", false, +3, false, false, false, false},
        {"end", true, -3, false, true, false, false},          {"until", false, -3, false, true, false, false},
        {"procedure", false, 0, false, true, true, false},     {"procedure", true, 0, true, false, false, false},
        {"implementation", false, 0, false, true, true, true}, {"program", false, 0, false, true, false, true},
        {"library", false, 0, false, true, false, true},       {"uses", false, 0, false, false, false, false},
        {"var", false, 0, false, true, false, false},          {"exports", false, 0, false, true, false, false},
        {"beginning", false, 0, false, false, false, false},   {"endpoint", false, 0, false, false, false, false},
    };
    for (const WordEffect& c : cases) {
        FormatRun run;
        RunOptions options;
        // Step and starting indent are both 3, so "begin" ends at 6 and "end" at 0; the table
        // holds the difference from 3.
        options.IndentStep = run.BlockIndent = 3;
        // The same word can act differently inside a record: "case" adds no level there, and
        // "procedure" neither outdents its line nor marks a routine.
        run.InRecord = c.inRecordBefore;
        const uint16_t word = ClassifyWord(c.word);
        UpdateBlockIndent(run, options, word);
        CheckOutdentKeyword(run, word);
        EXPECT_EQ(run.BlockIndent - 3, c.blockDelta) << c.word;
        EXPECT_EQ(run.InRecord, c.inRecordAfter) << c.word;
        EXPECT_EQ(run.OutdentLine, c.outdent) << c.word;
        EXPECT_EQ(run.RoutineSeen, c.routine) << c.word;
        EXPECT_EQ(run.BodyStarted, c.body) << c.word;
    }
}

TEST(BlockKeywords, SpacingOffLeavesTheIndentationButNotTheRoutineMarks) {
    FormatRun run;
    run.SpacingOn = false;
    UpdateBlockIndent(run, RunOptions(), ClassifyWord("begin"));
    CheckOutdentKeyword(run, ClassifyWord("procedure"));
    // The run was given no indent, so 3 is what a new FormatRun starts with; a counted "begin"
    // would have moved it.
    EXPECT_EQ(run.BlockIndent, 3);
    EXPECT_TRUE(run.RoutineSeen);
    EXPECT_TRUE(run.OutdentLine);
}

TEST(ReindentLine, ReplacesLeadingSpacesAndTabsOnlyAndEmptiesBlankLines) {
    // A leading tab is dropped as one character, whatever its width, while a tab or space after
    // the first text stays. Blank lines come out empty, without the indent.
    const std::tuple<std::string, int, std::string> cases[] = {
        {"     x := 1;", 3, "   x := 1;"}, {"x", 6, "      x"}, {"\tx", 3, "   x"}, {"\tx", 1, " x"},
        {" \t \tx\ty ", 2, "  x\ty "},     {"", 3, ""},         {"   \t  ", 3, ""}, {"   x", 0, "x"},
    };
    for (const auto& [line, indent, want] : cases) {
        FormatRun run;
        QueuedSeam seam;
        std::string text = line;
        ReindentLine(run, RunOptions(), seam, indent, text);
        EXPECT_EQ(text, want) << "'" << line << "' at " << indent;
        EXPECT_TRUE(seam.asked.empty());
    }
}

TEST(ReindentLine, NegativeIndentationAsksAndYesPutsTheLineAtColumnOne) {
    FormatRun run;
    run.LineNo = 42;
    QueuedSeam seam;
    // The answers are used in order. After cmCancel the run goes on and the line loses its indent;
    // after cmNo the line stays as it was and StopRun is set.
    seam.messageAnswers = {cmCancel, cmNo};
    std::string line = "   end;";
    ReindentLine(run, RunOptions(), seam, -3, line);
    EXPECT_EQ(line, "end;");
    EXPECT_FALSE(run.StopRun);
    line = "   end;";
    ReindentLine(run, RunOptions(), seam, -3, line);
    EXPECT_EQ(line, "   end;");
    EXPECT_TRUE(run.StopRun);
    ASSERT_EQ(seam.asked.size(), 2u);
    EXPECT_EQ(seam.asked[0].text, "Indentation is negative (improper nesting) at line 42. Continue processing?");
    EXPECT_EQ(seam.asked[0].options, mfError | mfYesButton | mfNoButton);
}

TEST(SeparatorLines, AreMadeOfTheFillerAndRecognisedWhateverTheirLengthOrIndent) {
    // The length counts the comment marks: 8 is "(*", four fillers and "*)".
    EXPECT_EQ(SeparatorLine(8, '*'), "(******)");
    EXPECT_EQ(SeparatorLine(72, '-').size(), 72u);
    // Between "(*" and "*)" stands at least one filler and nothing else: "(***)" has one, "(**)"
    // has none. Blanks and tabs outside the marks do not count.
    const std::pair<std::string, bool> cases[] = {
        {"(*****)", true},    {"   (*-*)  ", false},    {"(***)", true},      {"(**)", false},
        {"(*** x *)", false}, {"  (**********)", true}, {"{*****}", false},   {"", false},
        {"\t(*****)", true},  {"(*****)\t", true},      {"(***)\t x", false},
    };
    for (const auto& [line, want] : cases) EXPECT_EQ(IsSeparatorLine(line, '*'), want) << line;
    EXPECT_TRUE(IsSeparatorLine("(*-----*)", '-'));
    EXPECT_FALSE(IsSeparatorLine("(*-----*)", '*'));
}

}  // namespace
}  // namespace lorven
