// Whole runs of the line loop in memory, on the blanks of a line: blank
// lines, trailing blanks and leading tabs in every kind of line, a UTF-8
// byte-order mark at the start of the source, and the protected text of
// one line against the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caps/cap_dictionary.h"
#include "engine/format_run.h"
#include "platform/text_file.h"
#include "tests/support/queued_seam.h"

namespace lorven {
namespace {

// Formats sources held in memory and compares the whole target, so the tests need no files.
// RunLoop makes a fresh seam, dictionary and formatter for each source and returns the target with
// the questions asked, so no case depends on another. ExpectTargets runs a table of cases that
// must ask nothing; tests that expect questions call RunLoop themselves.
struct LoopRun {
    std::string target;
    std::vector<std::string> asked;
};

LoopRun RunLoop(const std::string& source, const Settings& settings = Settings()) {
    QueuedSeam seam;
    // The braces matter: with parentheses around std::string() this line would declare a function
    // instead of a variable.
    CapDictionary dictionary{std::string()};
    dictionary.SetReadOnly(true);
    Formatter formatter(settings, dictionary, seam);
    // Targets are written with LF, so the expected texts need no CR before each line end.
    formatter.SetLineEndMode(LineEndMode::lf);
    LoopRun run;
    LineReader reader;
    reader.OpenMemory(source);
    LineWriter writer;
    writer.OpenMemory(&run.target);
    // A failed ASSERT returns without a value, which a function returning LoopRun cannot do; hence
    // EXPECT.
    EXPECT_TRUE(formatter.FormatLines(reader, writer)) << source;
    // The writer holds a pointer to run.target, so it is closed before the result is handed back.
    writer.Close();
    run.asked = seam.Texts();
    return run;
}

struct LoopCase {
    const char* name;
    std::string source;
    std::string want;
};

void ExpectTargets(const std::vector<LoopCase>& cases, const Settings& settings = Settings()) {
    for (const LoopCase& c : cases) {
        const LoopRun run = RunLoop(c.source, settings);
        EXPECT_EQ(run.target, c.want) << c.name;
        EXPECT_TRUE(run.asked.empty()) << c.name << ": " << run.asked.front();
    }
}

TEST(LineLoop, WritesBlankLinesEmptyAndNoLineWithBlanksAtItsEnd) {
    // Blanks at the start survive where a line is not indented anew: "  junk  " after the
    // program's end becomes "  junk", and only its trailing blanks go.
    ExpectTargets({
        {"blank lines in code", "begin\n   \n\t \nx:=1;  \n\nend.\n", "   begin\n\n\n      X := 1;\n\n   end.\n"},
        {"comment lines", "{ one  \n\t two\t\n  \n}  \n", "{ one\n\t two\n\n   }\n"},
        {"asm lines", "asm \n  mov ax,bx \t\nend;\n", "asm\n  mov ax,bx\n   end;\n"},
        {"directive and spacing-off lines", "{-s}  \nx:=1;  \n   \n\t{+s}\t\nx:=1;\n",
         "{-s}\nX:=1;\n\n\t{+s}\n   X := 1;\n"},
        {"excluded lines", "{+e}\n  x := 1;  \n \t\n{-e} \n", "{+e}\n  x := 1;\n\n{-e}\n"},
        {"lines after the program's end", "end.  \n  junk  \n\t\n", "end.\n  junk\n\n"},
    });
}

TEST(LineLoop, AsksNoIndentationQuestionForABlankLine) {
    const LoopRun run = RunLoop("end;\nend;\n  \n\nx;\n");
    EXPECT_EQ(run.target, "end;\nend;\n\n\nX;\n");
    EXPECT_EQ(run.asked,
              (std::vector<std::string>{"Indentation is negative (improper nesting) at line 2. Continue processing?",
                                        "Indentation is negative (improper nesting) at line 5. Continue processing?"}));
}

TEST(LineLoop, ReplacesLeadingTabsWhereItReindentsAndKeepsThemElsewhere) {
    ExpectTargets({
        {"code", "begin\n\tx:=1;\n  \t\ty:=2;\n\tend;\n", "   begin\n      X := 1;\n      Y := 2;\n   end;\n"},
        {"tab after the text", "begin\n\tx\t:= 1;\n\tend;\n", "   begin\n      X\t:= 1;\n   end;\n"},
        {"inside a comment", "{\n\tcomment\n \t}\n", "{\n\tcomment\n   }\n"},
        {"inside asm", "asm\n\tmov ax, bx\nend;\n", "asm\n\tmov ax, bx\n   end;\n"},
        {"spacing off", "{-s}\n\tx:=1;\n", "{-s}\n\tX:=1;\n"},
        {"excluded", "{+e}\n\tx:=1;\n{-e}\n", "{+e}\n\tx:=1;\n{-e}\n"},
    });
    Settings capsOnly;
    // This value leaves capitals on and spacing off. {+s} cannot turn on what the settings leave
    // off, so "x:=1" gets its capital but no spaces, and its tab stays.
    capsOnly.Options.Adjust = 2;
    ExpectTargets({{"capitals only", "begin\n\tx:=1;\nend;\n", "begin\n\tX:=1;\nend;\n"},
                   {"spacing turned on where the settings leave it off", "{+s}\nbegin\n\tx:=1;\nend;\n",
                    "{+s}\nbegin\n\tX:=1;\nend;\n"}},
                  capsOnly);
}

TEST(LineLoop, CopiesAByteOrderMarkAndFormatsTheFirstLineAfterIt) {
    const std::string mark(kUtf8Mark);
    // The mark belongs to the target, not to its first line: when the separator line is dropped,
    // the mark moves to the line after it. A mark with nothing behind it still counts as one line
    // and gets a line end.
    ExpectTargets({
        {"program", mark + "program p;\nbegin\nend.\n", mark + "program P;\n   begin\n   end.\n"},
        {"indented first line", mark + "x:=1;\n", mark + "   X := 1;\n"},
        {"blank first line", mark + "  \t\nx;\n", mark + "\n   X;\n"},
        {"separator line first", mark + "(*****)\nx;\n", mark + "   X;\n"},
        {"the mark alone", mark, mark + "\n"},
        {"excluded from the start", mark + "{+e}  \nx\n", mark + "{+e}\nx\n"},
    });
    const LoopRun later = RunLoop("x;\n" + mark + "y;\n");
    EXPECT_EQ(later.asked.size(), 3u) << "a mark past the start is three invalid characters";
}

// What a line protects (literals, comments, exponent signs) is its own:
// the next line's symbols at those columns are spaced, however long each
// line is.
TEST(LineLoop, ProtectsTheTextOfOneLineAlone) {
    // In the first case the + of "y+z" stands in column 5, where the line above has the "a" of its
    // literal. If that protection carried over, the + would stay unspaced.
    ExpectTargets({
        {"a literal above", "s:='a:b+c;d';\nx:=y+z;\n", "   S := 'a:b+c;d';\n   X := Y + Z;\n"},
        {"a comment above", "{a:b+c;d}x;\nx:=y+z;\n", "   {a:b+c;d}X;\n   X := Y + Z;\n"},
        {"an exponent above", "r:=1e-5;\nr:=a-b;\n", "   R := 1E-5;\n   R := A - B;\n"},
        {"a shorter line above", "x;\ny:=a+b;\nz;\ns:='a+b';\n", "   X;\n   Y := A + B;\n   Z;\n   S := 'a+b';\n"},
        {"a longer line below", "s:='a:b+c;d';\nx:=1;\nabcdefgh:=y+z;\n",
         "   S := 'a:b+c;d';\n   X := 1;\n   Abcdefgh := Y + Z;\n"},
    });
}

}  // namespace
}  // namespace lorven
