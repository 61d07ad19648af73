// The batch formatter's fixed answers to a run's questions and the texts
// it reports.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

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
        // The text never repeats the line.
        {{RunQuestion::NegativeIndentation, {}, 7}, "a.pas:7: negative indentation (improper nesting)\n"},
        {{RunQuestion::InvalidCharacter, {}, 7, '!'}, "a.pas:7: invalid character '!' (33)\n"},
        {{RunQuestion::InvalidCharacter, {}, 7, '\x01'}, "a.pas:7: invalid character '?' (1)\n"},
        {{RunQuestion::DeepIndentation, {}, 7},
         "a.pas:7: indentation deeper than 255 columns; deeper lines stay there\n"},
    };
    for (const Case& c : questions) {
        BatchSeam seam("a.pas");
        seam.ShowProgressLine(7);
        EXPECT_EQ(seam.Ask(c.question), Answer::Yes) << c.messages;
        EXPECT_EQ(seam.Messages(), c.messages);
        EXPECT_FALSE(seam.Refused()) << c.messages;
    }
    // Notices: refusals, each as "NAME: reason", NAME the file the notice
    // names or else the label.
    const std::pair<Notice, const char*> notices[] = {
        // Missing, unreadable and no file at all are told apart.
        {{RunNotice::FileNotFound}, "lorvenfmt: a.pas: no such file\n"},
        {{.kind = RunNotice::FileNotFound, .systemError = ENOENT}, "lorvenfmt: a.pas: no such file\n"},
        {{.kind = RunNotice::FileNotFound, .systemError = ENOTDIR}, "lorvenfmt: a.pas: no such file\n"},
        {{RunNotice::FileNotFound, "a.pas.pas"}, "lorvenfmt: a.pas.pas: no such file\n"},
        {{.kind = RunNotice::FileNotFound, .systemError = EACCES},
         "lorvenfmt: a.pas: cannot read: Permission denied\n"},
        {{.kind = RunNotice::NotRegularFile, .name = "src", .systemError = EISDIR}, "lorvenfmt: src: is a directory\n"},
        {{.kind = RunNotice::NotRegularFile, .name = "a.pas", .systemError = ENXIO},
         "lorvenfmt: a.pas: is not a regular file\n"},
        {{.kind = RunNotice::CannotOpenOutput, .name = "a.LVN", .systemError = EACCES},
         "lorvenfmt: a.LVN: cannot write: Permission denied\n"},
        {{RunNotice::ErrorWriting, "a.LVN"}, "lorvenfmt: a.LVN: cannot write\n"},
        {{RunNotice::ErrorReading, "a.pas"}, "lorvenfmt: a.pas: cannot read\n"},
        // A notice about a line of the file names it as a warning does.
        {{RunNotice::NulByte, "a.pas", 3}, "lorvenfmt: a.pas:3: not a text file: a NUL byte\n"},
        {{RunNotice::TextAfterCtrlZ, "a.pas", 9},
         "lorvenfmt: a.pas:9: not a text file: text follows the end-of-file mark (Ctrl-Z)\n"},
        {{RunNotice::Utf16Mark, "a.pas", 1},
         "lorvenfmt: a.pas: not a text file: it begins with a UTF-16 byte-order mark\n"},
        {{RunNotice::OutOfDiskSpace, "a.pas"}, "lorvenfmt: a.pas: not enough disk space to format it\n"},
        {{RunNotice::SameSourceAndTarget, "a.LVN"}, "lorvenfmt: a.LVN: source and target are the same file\n"},
        // One that names no file has the desktop's words after the label.
        {{RunNotice::SaveExtensionEmpty}, "lorvenfmt: a.pas: Save extension must not be empty.\n"},
    };
    for (const auto& [notice, messages] : notices) {
        BatchSeam seam("a.pas");
        seam.Tell(notice);
        EXPECT_EQ(seam.Messages(), messages);
        EXPECT_TRUE(seam.Refused()) << messages;
    }
}

TEST(CliBatchSeam, WarningsCarryTheirQuestionsLineAndAccumulate) {
    BatchSeam seam("dir/p.pas");
    seam.ShowProgressLine(3);
    seam.Ask({RunQuestion::InvalidCharacter, {}, 3, '?'});
    seam.ShowProgressLine(40000);
    seam.Ask({RunQuestion::NegativeIndentation, {}, 40000});
    EXPECT_EQ(seam.Messages(),
              "dir/p.pas:3: invalid character '?' (63)\n"
              "dir/p.pas:40000: negative indentation (improper nesting)\n");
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
    seam.Tell({RunNotice::NulByte, "\x1B[2J.pas", 4});
    EXPECT_EQ(seam.Messages(),
              "?]0;pwned??.pas:2: negative indentation (improper nesting)\n"
              "lorvenfmt: ?]0;pwned??.pas: no such file\n"
              "lorvenfmt: ?[2J.pas:4: not a text file: a NUL byte\n");
}

TEST(CliBatchSeam, TheDialectIsReportedOnlyWhenAskedForWithItsReasonWhenChosen) {
    struct Case {
        DialectVerdict verdict;
        const char* messages;
    };
    const Case cases[] = {
        {{true, "{$mode objfpc}", 3}, "a.pas: modern ({$mode objfpc}, line 3)\n"},
        {{true, "class", 120000}, "a.pas: modern (class, line 120000)\n"},
        {{true, {}, 0}, "a.pas: modern\n"},  // set with --dialect modern
        {{false, {}, 0}, "a.pas: classic\n"},
        // The reason may quote the source: no control byte gets through.
        {{true, "{$mode \x1B[2J}", 1}, "a.pas: modern ({$mode ?[2J}, line 1)\n"},
    };
    for (const Case& c : cases) {
        BatchSeam quiet("a.pas");
        quiet.ReportDialect(c.verdict);
        EXPECT_EQ(quiet.Messages(), "") << c.messages;
        BatchSeam seam("a.pas");
        seam.ShowDialect(true);
        seam.ReportDialect(c.verdict);
        EXPECT_EQ(seam.Messages(), c.messages);
        EXPECT_FALSE(seam.Refused()) << c.messages;
    }
    BatchSeam seam("\x1B]0;x\x07.pas");
    seam.ShowDialect(true);
    seam.ReportDialect({});
    EXPECT_EQ(seam.Messages(), "?]0;x?.pas: classic\n");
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
                if (line <= 1000) expected += "a.pas:" + std::to_string(line) + ": invalid character '!' (33)\n";
                // Refusals are not warnings: each one is shown.
                if (line == 1 || line == c.warnings) expected += "lorvenfmt: a.pas: Error while writing a.pas\n";
            }
            if (c.countLine) expected += c.countLine;
            EXPECT_EQ(MessagesOfRun(c.warnings, streamed), expected)
                << c.warnings << " warnings, " << (streamed ? "streamed" : "held");
        }
}

// Reports the given warnings (kind and line), then an error, and ends the
// file; returns all the seam gave out.
std::string MessagesInMode(WarningMode mode, const std::vector<Question>& warnings) {
    BatchSeam seam("a.pas");
    seam.ShowWarnings(mode);
    for (const Question& q : warnings) {
        seam.ShowProgressLine(static_cast<int32_t>(q.line));
        EXPECT_EQ(seam.Ask(q), Answer::Yes);
    }
    seam.Tell({RunNotice::ErrorWriting, "a.LVN"});
    EXPECT_TRUE(seam.Finish());
    EXPECT_TRUE(seam.Refused());
    return std::string(seam.Messages());
}

TEST(CliBatchSeam, WarningModesShowEachWarningTheirCountsOrNoneButErrorsAlways) {
    const Question invalid{RunQuestion::InvalidCharacter, {}, 2, '!'};
    const Question negative{RunQuestion::NegativeIndentation, {}, 5};
    const Question deep{RunQuestion::DeepIndentation, {}, 9};
    const Question overwrite{RunQuestion::OverwriteTarget, "a.LVN"};  // no warning: never counted
    const char* const error = "lorvenfmt: a.LVN: cannot write\n";
    struct Case {
        WarningMode mode;
        std::vector<Question> warnings;
        std::string messages;
    };
    const Case cases[] = {
        {WarningMode::all,
         {invalid, overwrite, negative},
         std::string("a.pas:2: invalid character '!' (33)\na.pas:5: negative indentation (improper nesting)\n") +
             error},
        // The summary comes when the file ends, kinds in a fixed order,
        // each counted in the singular or plural.
        {WarningMode::summary,
         {negative, invalid, overwrite, negative, deep},
         std::string(error) +
             "a.pas: 1 invalid character, 2 negative indentations, 1 indentation deeper than 255 columns\n"},
        {WarningMode::summary, {invalid, invalid, invalid}, std::string(error) + "a.pas: 3 invalid characters\n"},
        {WarningMode::summary, {deep, deep}, std::string(error) + "a.pas: 2 indentations deeper than 255 columns\n"},
        // A file without warnings has no summary line.
        {WarningMode::summary, {overwrite}, error},
        {WarningMode::none, {invalid, negative, deep}, error},
    };
    for (const Case& c : cases) EXPECT_EQ(MessagesInMode(c.mode, c.warnings), c.messages) << c.messages;
}

TEST(CliBatchSeam, ASummaryCountsWarningsPastTheThousandShownAndShowsNoneOfThem) {
    const std::vector<Question> many(2500, Question{RunQuestion::NegativeIndentation, {}, 1});
    EXPECT_EQ(MessagesInMode(WarningMode::summary, many),
              "lorvenfmt: a.LVN: cannot write\na.pas: 2500 negative indentations\n");
}

}  // namespace
}  // namespace lorven
