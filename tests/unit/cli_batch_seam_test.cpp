// The batch formatter's fixed answers to a run's questions and the texts
// it reports.
#include <gtest/gtest.h>

#include <string>

#include "cli/batch_seam.h"
#include "support/commands.h"

namespace lorven {
namespace {

TEST(CliBatchSeam, AnswersEachKindOfBoxByTheFixedPolicy) {
    struct Case {
        const char* text;
        uint16_t options;
        uint16_t answer;
        const char* messages;
        bool refused;
    };
    const Case cases[] = {
        // Continue and overwrite questions: Yes, silently.
        {"Overwrite a.LVN ?", mfWarning | mfYesButton | mfNoButton, cmYes, "", false},
        {"a.txt\rSource extension is not '.PAS'.   LORVEN assumes valid Pascal.  Continue?",
         mfWarning | mfYesButton | mfNoButton, cmYes, "", false},
        // Error questions: Yes, reported as a warning at the current line.
        {"Indentation is negative (improper nesting) at line 7. Continue processing?",
         mfError | mfYesButton | mfNoButton, cmYes,
         "a.pas:7: Indentation is negative (improper nesting) at line 7.\n", false},
        {"Invalid character in line 7  (\x01,1). Continue processing?",
         mfError | mfYesButton | mfNoButton, cmYes,
         "a.pas:7: Invalid character in line 7  (?,1).\n", false},
        // Boxes with only OK: refusals.
        {"File not found.", mfError | mfOKButton, cmOK, "lorvenfmt: a.pas: File not found.\n", true},
        {"Out of Disk space for a.pas", mfError | mfOKButton, cmOK,
         "lorvenfmt: a.pas: Out of Disk space for a.pas\n", true},
    };
    for (const Case& c : cases) {
        BatchSeam seam("a.pas");
        seam.ShowProgressLine(7);
        EXPECT_EQ(seam.MessageBox(c.text, c.options), c.answer) << c.text;
        EXPECT_EQ(seam.Messages(), c.messages) << c.text;
        EXPECT_EQ(seam.Refused(), c.refused) << c.text;
    }
}

TEST(CliBatchSeam, WarningsCarryTheLineLastShownAndAccumulate) {
    BatchSeam seam("dir/p.pas");
    seam.ShowProgressLine(3);
    seam.MessageBox("Invalid character in line 3  (?,63). Continue processing?",
                    mfError | mfYesButton | mfNoButton);
    seam.ShowProgressLine(40000);
    seam.MessageBox("Indentation is negative (improper nesting) at line 40000. Continue processing?",
                    mfError | mfYesButton | mfNoButton);
    EXPECT_EQ(seam.Messages(),
              "dir/p.pas:3: Invalid character in line 3  (?,63).\n"
              "dir/p.pas:40000: Indentation is negative (improper nesting) at line 40000.\n");
    EXPECT_FALSE(seam.Refused());
}

TEST(CliBatchSeam, InputBoxKeepsTheOfferedAnswer) {
    BatchSeam seam("a.pas");
    std::string answer = "WriteLn";
    EXPECT_EQ(seam.InputBox("Capitalize", "writeln", answer, 7), cmOK);
    EXPECT_EQ(answer, "WriteLn");
    EXPECT_EQ(seam.Messages(), "");
}

TEST(CliBatchSeam, OwnErrorsAreRefusals) {
    BatchSeam seam("a.pas");
    seam.ReportError("Error while writing a.pas");
    EXPECT_TRUE(seam.Refused());
    EXPECT_EQ(seam.Messages(), "lorvenfmt: a.pas: Error while writing a.pas\n");
}

TEST(CliBatchSeam, ControlBytesInTheLabelNeverReachTheMessages) {
    BatchSeam seam("\x1B]0;pwned\x07\xC2\x9B.pas");
    seam.ShowProgressLine(2);
    seam.MessageBox("Indentation is negative (improper nesting) at line 2. Continue processing?",
                    mfError | mfYesButton | mfNoButton);
    seam.ReportError("File not found.");
    EXPECT_EQ(seam.Messages(),
              "?]0;pwned??.pas:2: Indentation is negative (improper nesting) at line 2.\n"
              "lorvenfmt: ?]0;pwned??.pas: File not found.\n");
}

}  // namespace
}  // namespace lorven
