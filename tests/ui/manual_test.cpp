// Tests of Make Printable Copy: the character replacements, the copy's
// lines and line ends, every way the command ends, and the shipped manual.
#include "app/manual.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/progress_window.h"
#include "platform/file_services.h"
#include "support/program_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/ui/queued_boxes.h"
#include "tests/ui/scratch_dir.h"
#include "tests/ui/tv_fixture.h"
#include "tv/commands.h"

namespace lorven::tv::testing {
namespace {

// The blank at the end is part of the text; Reports compares the question character for character.
const std::string kQuestion = "Would you like to create a file containing a printable copy of the manual? ";

std::string ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

TEST(PrintableLineTest, ReplacesExactlyTheLineDrawingAndControlCharactersOfTheTable) {
    const std::map<unsigned char, char> replaced = {
        {7, '*'},   {0, ' '},   {201, '+'}, {200, '+'}, {187, '+'}, {188, '+'}, {217, '+'},
        {218, '+'}, {191, '+'}, {192, '+'}, {254, '*'}, {205, '-'}, {193, '-'}, {208, '-'},
        {196, '-'}, {186, '|'}, {179, '|'}, {220, '='}, {223, '='},
    };
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<unsigned char>(code);
        const auto it = replaced.find(c);
        // A code outside the table is expected back unchanged. The letters around it show that
        // nothing else is touched, and that a NUL becomes a blank without cutting the line: code 0
        // gives "a b", code 201 gives "a+b".
        const std::string expected(1, it == replaced.end() ? static_cast<char>(c) : it->second);
        EXPECT_EQ(PrintableLine("a" + std::string(1, static_cast<char>(c)) + "b"), "a" + expected + "b")
            << "code " << code;
    }
}

TEST(PrintableLineTest, TurnsBoxesIntoPlainCharactersAndKeepsTeesAndBlankLines) {
    struct Case {
        std::string line;
        std::string printable;
    };
    // The junctions 194, 195, 180, 197, 203, 204 and 206 come back as they are, though 193 and 208
    // are in the table above and turn into dashes. In the fourth case 218, 196, 191 becomes "+-+"
    // and 179 becomes "|".
    const Case cases[] = {
        {"\xC9\xCD\xCD\xBB", "+--+"},
        {"\xBA Title \xBA", "| Title |"},
        {"\xC8\xCD\xCD\xBC", "+--+"},
        {"\xDA\xC4\xBF \xB3x\xB3 \xC0\xC4\xD9", "+-+ |x| +-+"},
        {"\xFE item\x07", "* item*"},
        {"\xC2\xC3\xB4\xC5\xCB\xCC\xCE", "\xC2\xC3\xB4\xC5\xCB\xCC\xCE"},
        {"   ", "   "},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintableLine(c.line), c.printable) << c.line;
}

// files takes its path from dir and so has to follow it. By the time the constructor body attaches
// user to the application, all members are built.
class MakePrintableCopyTest : public TvTest {
protected:
    ScratchDir dir;
    ProgramFiles files{dir.At("lorven")};
    QueuedBoxes user;
    ProgressWindow progress{app};

    MakePrintableCopyTest() { user.Attach(app); }

    std::string Doc() const { return files.DocFileName(); }
    std::string Prn() const { return files.PrnFileName(); }

    // Whatever way the command ends, the progress window must be gone afterwards, so the check
    // sits here and covers each test that calls Run.
    void Run() {
        MakePrintableCopy(files, app, progress);
        EXPECT_FALSE(progress.Shown());
    }
    // The messages after the opening question, which Run answered Yes.
    std::vector<QueuedMessages::Shown> Reports() const {
        // ASSERT_FALSE cannot be used in a function that returns a value, hence the check followed
        // by an early return, which keeps asked[0] from being read on an empty list.
        EXPECT_FALSE(user.asked.empty());
        if (user.asked.empty()) return {};
        EXPECT_EQ(user.asked[0].text, kQuestion);
        EXPECT_EQ(user.asked[0].options, mfConfirmation | mfYesButton | mfNoButton);
        return {user.asked.begin() + 1, user.asked.end()};
    }
    void ExpectOneReport(const std::string& text, uint16_t options) const {
        const auto reports = Reports();
        // Stops here when the count is wrong, since reports[0] might not exist. That ends only
        // this helper, not the calling test.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].text, text);
        EXPECT_EQ(reports[0].options, options);
    }
};

TEST_F(MakePrintableCopyTest, WritesEveryLineReplacedAndCutEndingInCrLfOverAnOldCopy) {
    const std::string longLine(300, 'x');
    // The lines end in \r\n, \n, \r\n, a lone \r and nothing at all, and each has to come out with
    // \r\n. The 300 character line is cut to 255.
    WriteBytes(Doc(), "\xC9\xCD\xBB\r\n\xBA\x07\xBA\n   \r\n" + longLine + "\r\xC3\xC4\xB4 last");
    // The old copy is longer than the new one, 2000 bytes against 282, so any part of it left
    // behind would show in the comparison.
    WriteBytes(Prn(), std::string(2000, 'o'));
    Run();
    EXPECT_EQ(ReadBytes(Prn()), "+-+\r\n|*|\r\n   \r\n" + longLine.substr(0, 255) + "\r\n\xC3-\xB4 last\r\n");
    ExpectOneReport("Printable version of manual placed in " + Prn(), mfInformation | mfOKButton);
}

TEST_F(MakePrintableCopyTest, AnyAnswerButYesWritesNothing) {
    WriteBytes(Doc(), "\xC9\xCD\xBB\r\n");
    for (const uint16_t answer : {cmNo, cmCancel}) {
        // The list of shown boxes grows from run to run; without clearing it the second answer
        // would find two questions.
        user.asked.clear();
        user.messageAnswers = {answer};
        Run();
        // The question is the only box: declining brings up no message of its own.
        EXPECT_EQ(user.Texts(), std::vector<std::string>{kQuestion}) << answer;
        EXPECT_FALSE(std::filesystem::exists(Prn())) << answer;
    }
}

TEST_F(MakePrintableCopyTest, AMissingManualIsNotFoundAndNothingIsWritten) {
    Run();
    ExpectOneReport("Cannot find " + Doc(), mfError | mfOKButton);
    EXPECT_FALSE(std::filesystem::exists(Prn()));

    // Reports takes the first box for the opening question, so the boxes of the first run have to
    // go before the second.
    user.asked.clear();
    // A directory with the manual's name must count as not found, the same as no entry at all.
    dir.Dir("LORVEN.DOC");
    Run();
    ExpectOneReport("Cannot find " + Doc(), mfError | mfOKButton);
    EXPECT_FALSE(std::filesystem::exists(Prn()));
}

TEST_F(MakePrintableCopyTest, APrintableCopyThatCannotBeCreatedIsReported) {
    WriteBytes(Doc(), "manual\r\n");
    // A directory in the copy's place cannot be opened for writing, which makes the creation fail
    // while the manual itself is readable.
    dir.Dir("LORVEN.PRN");
    Run();
    ExpectOneReport("Cannot open " + Prn(), mfError | mfOKButton);
}

TEST_F(MakePrintableCopyTest, AFailedWriteIsReportedInsteadOfThePlacedMessage) {
    std::string doc;
    // 100 lines of 62 bytes make 6200, well past the limit of 1000 set below, so the copy cannot
    // be written in full.
    for (int i = 0; i < 100; ++i) doc += std::string(60, 'x') + "\r\n";
    WriteBytes(Doc(), doc);
    {
        // The limit is confined to this block, so it no longer applies when the results are
        // checked.
        lorven::FileSizeLimit full(1000);  // as a full disk would
        Run();
    }
    ExpectOneReport("Error while writing " + Prn(), mfError | mfOKButton);
    // The part written before the failure must not be left lying as if it were a copy.
    EXPECT_FALSE(std::filesystem::exists(Prn()));
}

TEST_F(MakePrintableCopyTest, AFailedReadIsReportedInsteadOfThePlacedMessage) {
    // Reading a process's own memory file at offset 0 fails with EIO.
    dir.Link("/proc/self/mem", "LORVEN.DOC");
    // Systems without this file cannot produce the read error this way, so the test is skipped
    // there rather than failed.
    if (!FileExists(Doc())) GTEST_SKIP() << "no /proc/self/mem";
    Run();
    ExpectOneReport("Error while reading " + Doc(), mfError | mfOKButton);
}

TEST(ShippedManualTest, HasCrLfLinesOfAtMost76ColumnsThatPrintAsPlainText) {
    const std::string doc = ReadBytes(std::string(LORVEN_SOURCE_DIR) + "/doc/LORVEN.DOC");
    ASSERT_GT(doc.size(), 1000u);
    // The loop below relies on this: with a \r\n at the very end, find succeeds for every start
    // inside the text. Otherwise end would be npos, and end + 2 would wrap round to 1 and send the
    // loop back to the beginning.
    ASSERT_TRUE(doc.ends_with("\r\n"));
    size_t lineNo = 0;
    for (size_t start = 0; start < doc.size(); ++lineNo) {
        const size_t end = doc.find("\r\n", start);
        const std::string line = doc.substr(start, end - start);
        start = end + 2;
        EXPECT_LE(line.size(), 76u) << "line " << lineNo + 1;
        // A lone \r or \n stays inside its line, passes through PrintableLine unchanged and fails
        // here, so this also proves that the manual has no other line ends. Junction characters
        // that PrintableLine keeps fail too.
        for (const char c : PrintableLine(line))
            EXPECT_TRUE(c >= ' ' && c <= '~')
                << "line " << lineNo + 1 << ": code " << static_cast<int>(static_cast<unsigned char>(c));
    }
    // Guards against a manual that passes the checks above merely because it has hardly any lines.
    EXPECT_GT(lineNo, 100u);
}

}  // namespace
}  // namespace lorven::tv::testing
