// The batch formatter's fixed answers to a run's questions and the texts
// it reports.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "cli/batch_seam.h"

namespace lorven {
namespace {

TEST(CliBatchSeam, AnswersEachKindOfQuestionByTheFixedPolicyAndRefusesOnANotice) {
    struct Case {
        Question question;
        const char* messages;
    };
    const Case questions[] = {
        // Continue and overwrite questions: Yes, silently.
        {{RunQuestion::OverwriteTarget, "a.LVN"}, ""},
        {{RunQuestion::NotPascalExtension, "a.txt"}, ""},
        {{RunQuestion::NothingToAdjust}, ""},
        // Questions about one line: Yes, reported as a warning at the current line.
        {{RunQuestion::NegativeIndentation, {}, 7}, "a.pas:7: Indentation is negative (improper nesting) at line 7.\n"},
        {{RunQuestion::InvalidCharacter, {}, 7, '\x01'}, "a.pas:7: Invalid character in line 7  (?,1).\n"},
    };
    for (const Case& c : questions) {
        BatchSeam seam("a.pas");
        seam.ShowProgressLine(7);
        EXPECT_EQ(seam.Ask(c.question), Answer::Yes) << c.messages;
        EXPECT_EQ(seam.Messages(), c.messages);
        EXPECT_FALSE(seam.Refused()) << c.messages;
    }
    // Notices: refusals.
    const std::pair<Notice, const char*> notices[] = {
        {{RunNotice::FileNotFound}, "lorvenfmt: a.pas: File not found.\n"},
        {{RunNotice::FileNotFound, "a.pas.pas"}, "lorvenfmt: a.pas: File not found: a.pas.pas.\n"},
        {{.kind = RunNotice::CannotOpenOutput, .name = "a.LVN", .systemError = EACCES},
         "lorvenfmt: a.pas: Cannot open output file a.LVN: Permission denied.\n"},
        {{RunNotice::OutOfDiskSpace, "a.pas"}, "lorvenfmt: a.pas: Out of Disk space for a.pas\n"},
    };
    for (const auto& [notice, messages] : notices) {
        BatchSeam seam("a.pas");
        seam.Tell(notice);
        EXPECT_EQ(seam.Messages(), messages);
        EXPECT_TRUE(seam.Refused()) << messages;
    }
}

TEST(CliBatchSeam, WarningsCarryTheLineLastShownAndAccumulate) {
    BatchSeam seam("dir/p.pas");
    seam.ShowProgressLine(3);
    seam.Ask({RunQuestion::InvalidCharacter, {}, 3, '?'});
    seam.ShowProgressLine(40000);
    seam.Ask({RunQuestion::NegativeIndentation, {}, 40000});
    EXPECT_EQ(seam.Messages(),
              "dir/p.pas:3: Invalid character in line 3  (?,63).\n"
              "dir/p.pas:40000: Indentation is negative (improper nesting) at line 40000.\n");
    EXPECT_FALSE(seam.Refused());
}

TEST(CliBatchSeam, TheCapitalizeQuestionKeepsTheOfferedAnswer) {
    BatchSeam seam("a.pas");
    std::string answer = "WriteLn";
    EXPECT_EQ(seam.AskCapitalization("writeln", answer), Answer::Yes);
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
    seam.Ask({RunQuestion::NegativeIndentation, {}, 2});
    seam.Tell({RunNotice::FileNotFound});
    EXPECT_EQ(seam.Messages(),
              "?]0;pwned??.pas:2: Indentation is negative (improper nesting) at line 2.\n"
              "lorvenfmt: ?]0;pwned??.pas: File not found.\n");
}

// Reports Warnings warnings, one a line, with a refusal after the first and
// after the last, and returns all that the seam gave out: held, or written
// to a file as it streamed.
std::string MessagesOfRun(int warnings, bool streamed) {
    std::FILE* file = std::tmpfile();
    BatchSeam seam("a.pas");
    if (streamed) seam.StreamTo(fileno(file));
    for (int line = 1; line <= warnings; ++line) {
        seam.ShowProgressLine(line);
        seam.Ask({RunQuestion::InvalidCharacter, {}, line, '!'});
        if (line == 1 || line == warnings) seam.ReportError("Error while writing a.pas");
    }
    EXPECT_TRUE(seam.Finish());
    std::string text(seam.Messages());
    std::rewind(file);
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, file)) > 0;) text.append(buf, n);
    std::fclose(file);
    return text;
}

TEST(CliBatchSeam, KeepsTheFirstThousandWarningsOfAFileAndCountsTheRest) {
    struct Case {
        int warnings;
        const char* countLine;  // the last line, or null when every warning is shown
    };
    const Case cases[] = {
        {999, nullptr},
        {1000, nullptr},
        {1001, "a.pas: 1 more warning not shown\n"},
        {25000, "a.pas: 24000 more warnings not shown\n"},
    };
    for (const Case& c : cases)
        for (const bool streamed : {false, true}) {
            std::string expected;
            for (int line = 1; line <= c.warnings; ++line) {
                if (line <= 1000)
                    expected += "a.pas:" + std::to_string(line) + ": Invalid character in line " +
                                std::to_string(line) + "  (!,33).\n";
                // Refusals are not warnings: each one is shown.
                if (line == 1 || line == c.warnings) expected += "lorvenfmt: a.pas: Error while writing a.pas\n";
            }
            if (c.countLine) expected += c.countLine;
            EXPECT_EQ(MessagesOfRun(c.warnings, streamed), expected)
                << c.warnings << " warnings, " << (streamed ? "streamed" : "held");
        }
}

}  // namespace
}  // namespace lorven
