// Replace Original File on the headless desktop: each refusal, the backup
// kept or kept back, the atomic copies, the reloaded window and the target
// deleted on Yes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/replace_original.h"
#include "app/source_viewer.h"
#include "app/source_window.h"
#include "engine/format_run.h"
#include "tests/support/queued_seam.h"
#include "tests/ui/scratch_dir.h"
#include "tests/ui/tv_fixture.h"

namespace lorven {
namespace {

using tv::testing::ScratchDir;
using tv::testing::WorkIn;

struct ShellParts {
    ShellState shell;
    QueuedSeam user;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReplaceTest : protected ShellParts, public tv::testing::TvTest {
protected:
    ScratchDir dir;
    WorkIn workIn{dir.Path()};
    FormatRun run;  // the extensions of a program that has not formatted yet: .LVN and .$BU

    void SetUp() override {
        dir.File("DEMO.PAS", "old\n");
        dir.File("DEMO.LVN", "new\r\nlines\r\n");  // as a format run writes it
    }
    void Open(const std::string& name) { OpenFileWindow(Desk(), shell, user, name); }
    void Replace(const std::string& active) {
        shell.ActiveFileName = active;
        ReplaceOriginal(Desk(), shell, user, run);
    }
};

TEST_F(ReplaceTest, EachRefusalShowsItsMessageAndChangesNothing) {
    struct Case {
        std::string active;
        std::vector<uint16_t> answers;
        std::vector<std::string> texts;
        uint16_t firstOptions;
    };
    constexpr uint16_t kError = mfError | mfOKButton;
    constexpr uint16_t kQuestion = mfWarning | mfYesButton | mfNoButton;
    const std::vector<Case> cases = {
        {"DEMO.LVN", {}, {"Cannot replace .LVN file."}, kError},
        {"demo.lvn", {}, {"Cannot replace .LVN file."}, kError},
        {"NOTES.TXT", {cmNo}, {"NOTES.TXT\rSource extension is not '.PAS'.  Continue?"}, kQuestion},
        {"", {cmYes}, {"\rSource extension is not '.PAS'.  Continue?", "Replacement file must be in open window."},
         kQuestion},
        {"DEMO.PAS", {}, {"Replacement file must be in open window."}, kError},  // DEMO.LVN exists, unshown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        user.asked.clear();
        user.messageAnswers.assign(c.answers.begin(), c.answers.end());
        Replace(c.active);
        EXPECT_EQ(user.Texts(), c.texts);
        EXPECT_EQ(user.asked[0].options, c.firstOptions);
    }
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "old\n");
    EXPECT_FALSE(std::filesystem::exists(dir.At("DEMO.$BU")));
}

TEST_F(ReplaceTest, WithoutABackupTheSourceIsSavedReplacedReloadedAndTheTargetDeleted) {
    chmod(dir.At("DEMO.PAS").c_str(), 0640);
    Open("DEMO.PAS");
    Open("DEMO.LVN");
    Replace("DEMO.PAS");
    EXPECT_EQ(user.Texts(), (std::vector<std::string>{"Copy \rDEMO.LVN to DEMO.PAS ?", "Original saved to DEMO.$BU",
                                                       "Delete DEMO.LVN?"}));
    EXPECT_EQ(Slurp(dir.At("DEMO.$BU")), "old\n");  // a byte copy
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "new\r\nlines\r\n");
    struct stat st {};
    ASSERT_EQ(stat(dir.At("DEMO.PAS").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced source keeps its permissions
    ASSERT_EQ(stat(dir.At("DEMO.$BU").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // and so does its backup
    EXPECT_FALSE(std::filesystem::exists(dir.At("DEMO.LVN")));
    EXPECT_EQ(FindFileWindow(Desk(), shell, "DEMO.LVN"), nullptr);
    TSourceViewer* source = FindFileWindow(Desk(), shell, "DEMO.PAS");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Lines.Items, (std::vector<std::string>{"new", "lines"}));
}

TEST_F(ReplaceTest, AnExistingBackupIsReplacedKeptOrTheCommandStops) {
    Open("DEMO.PAS");
    Open("DEMO.LVN");
    dir.File("DEMO.$BU", "older\n");
    user.messageAnswers = {cmYes, cmCancel};  // Esc on "Replace ...?"
    Replace("DEMO.PAS");
    EXPECT_EQ(user.Texts().back(), "Replace DEMO.$BU?");
    EXPECT_EQ(user.asked.back().options, mfWarning | mfYesNoCancel);
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "old\n");
    EXPECT_EQ(Slurp(dir.At("DEMO.$BU")), "older\n");

    user.asked.clear();
    user.messageAnswers = {cmYes, cmNo, cmNo};  // keep the old backup, keep the target
    Replace("DEMO.PAS");
    EXPECT_EQ(user.Texts(),
              (std::vector<std::string>{"Copy \rDEMO.LVN to DEMO.PAS ?", "Replace DEMO.$BU?", "Delete DEMO.LVN?"}));
    EXPECT_EQ(Slurp(dir.At("DEMO.$BU")), "older\n");
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "new\r\nlines\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir.At("DEMO.LVN")));
    EXPECT_NE(FindFileWindow(Desk(), shell, "DEMO.LVN"), nullptr);
}

TEST_F(ReplaceTest, ABackupThatCannotBeWrittenLeavesTheSourceAlone) {
    Open("DEMO.PAS");
    Open("DEMO.LVN");
    dir.Dir("DEMO.$BU");  // a directory where the backup should go
    dir.File("DEMO.$BU/keep");
    user.messageAnswers = {cmYes, cmYes};
    Replace("DEMO.PAS");
    EXPECT_EQ(user.Texts().back(), "Cannot copy DEMO.PAS to DEMO.$BU.");
    EXPECT_EQ(user.asked.back().options, mfError | mfOKButton);
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "old\n");
}

TEST_F(ReplaceTest, ABackupExtensionNamingTheSourceIsRefused) {
    Open("DEMO.PAS");
    run.RunSaveExt = ".LVN";
    run.RunBackupExt = ".PAS";
    Open("DEMO.LVN");
    Replace("DEMO.PAS");
    EXPECT_EQ(user.Texts(), (std::vector<std::string>{"Backup extension .PAS names the source or its formatted copy."}));
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "old\n");
}

}  // namespace
}  // namespace lorven
