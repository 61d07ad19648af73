// Replace Original File on the headless desktop: each refusal, the command
// given from the formatted copy's window, the backup kept or kept back, the
// atomic copies (new files with the source's mode, links at a name
// replaced), the reloaded window and the target deleted on Yes.
#include "app/replace_original.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/source_viewer.h"
#include "app/source_window.h"
#include "caps/cap_dictionary.h"
#include "engine/format_run.h"
#include "tests/ui/queued_boxes.h"
#include "tests/ui/scratch_dir.h"
#include "tests/ui/tv_fixture.h"

namespace lorven {
namespace {

using tv::testing::ScratchDir;
using tv::testing::WorkIn;

struct ShellParts {
    ShellState shell;
    QueuedBoxes user;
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
    RunOptions options;  // the extensions of a program that has not formatted yet: .LVN and .$BU

    void SetUp() override {
        user.Attach(app);
        dir.File("DEMO.PAS", "old\n");
        dir.File("DEMO.LVN", "new\r\nlines\r\n");  // other line ends than the source's: copied as they are
    }
    void Open(const std::string& name) { OpenFileWindow(Desk(), shell, name); }
    void Replace(const std::string& active) {
        shell.ActiveFileName = active;
        ReplaceOriginal(Desk(), shell, options);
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
        {"",
         {cmYes},
         {"\rSource extension is not '.PAS'.  Continue?", "Replacement file must be in open window."},
         kQuestion},
        {"DEMO.PAS", {}, {"Replacement file must be in open window."}, kError},  // DEMO.LVN exists, unshown
        // Any Pascal extension, in any case, is replaced without the question.
        {"unit.pp", {}, {"Replacement file must be in open window."}, kError},
        {"defs.Inc", {}, {"Replacement file must be in open window."}, kError},
        {"prog.DPR", {}, {"Replacement file must be in open window."}, kError},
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

// With the formatted copy's window focused, Replace works on its source
// when a window shows it, asking what it asks from the source's window.
TEST_F(ReplaceTest, FromTheFormattedCopysWindowReplaceWorksOnTheRunsOpenSource) {
    Open("DEMO.PAS");
    Open("DEMO.LVN");
    user.messageAnswers = {cmYes, cmOK, cmYes};
    Replace("DEMO.LVN");
    EXPECT_EQ(user.Texts(), (std::vector<std::string>{"Copy \rDEMO.LVN to DEMO.PAS ?", "Original saved to DEMO.$BU",
                                                      "Delete DEMO.LVN?"}));
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "new\r\nlines\r\n");
    EXPECT_EQ(Slurp(dir.At("DEMO.$BU")), "old\n");
    EXPECT_FALSE(std::filesystem::exists(dir.At("DEMO.LVN")));
    EXPECT_EQ(FindFileWindow(Desk(), shell, "DEMO.LVN"), nullptr);
    TSourceViewer* source = FindFileWindow(Desk(), shell, "DEMO.PAS");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Lines.Items, (std::vector<std::string>{"new", "lines"}));
    EXPECT_EQ(Desk().current, source->owner);
}

// A formatted copy whose source is not known (no window shows a file whose
// copy it is) is refused as before; windows stay open from one case to the
// next.
TEST_F(ReplaceTest, AFormattedCopyWhoseSourceIsNotKnownIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"the source has no window", {"DEMO.LVN", "OTHER.PAS"}},
        // demo.LVN would be that file's copy, another file here.
        {"a file differing in case", {"demo.pas"}},
        // A file with the save extension is no source.
        {"a file with the save extension", {"DEMO.lvn"}},
    };
    dir.File("OTHER.PAS", "other\n");
    dir.File("demo.pas", "small\n");
    dir.File("DEMO.lvn", "lower\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : c.opened) Open(name);
        user.asked.clear();
        Replace("DEMO.LVN");
        EXPECT_EQ(user.Texts(), std::vector<std::string>{"Cannot replace .LVN file."});
    }
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "old\n");
    EXPECT_EQ(Slurp(dir.At("OTHER.PAS")), "other\n");
    EXPECT_EQ(Slurp(dir.At("demo.pas")), "small\n");
    EXPECT_EQ(Slurp(dir.At("DEMO.lvn")), "lower\n");
    EXPECT_TRUE(std::filesystem::exists(dir.At("DEMO.LVN")));
}

// An empty extension (a parameter file of an older version may hold one)
// would name the source's stem, usually the compiled program.
TEST_F(ReplaceTest, AnEmptySaveOrBackupExtensionIsRefusedBeforeAnythingIsCopied) {
    struct Case {
        const char* saveExt;
        const char* backupExt;
        const char* message;
    };
    const Case cases[] = {
        {".LVN", "", "Backup extension must not be empty."},
        {".LVN", "  ", "Backup extension must not be empty."},
        {"", ".LVB", "Save extension must not be empty."},
    };
    dir.File("DEMO", "the compiled program");
    Open("DEMO.PAS");
    Open("DEMO.LVN");
    Open("DEMO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        user.asked.clear();
        options.RunSaveExt = c.saveExt;
        options.RunBackupExt = c.backupExt;
        Replace("DEMO.PAS");
        EXPECT_EQ(user.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(user.asked[0].options, mfError | mfOKButton);
        EXPECT_EQ(Slurp(dir.At("DEMO")), "the compiled program");
        EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "old\n");
    }
}

// What the user is asked to copy is what the target's window shows: the
// window is read again first, and a target that is not text is refused.
TEST_F(ReplaceTest, TheTargetsWindowIsReadAgainBeforeTheQuestionAndATargetNotTextIsRefused) {
    Open("DEMO.PAS");
    Open("DEMO.LVN");
    dir.File("DEMO.LVN", "rewritten\r\n");
    user.messageAnswers = {cmYes, cmOK, cmNo};
    Replace("DEMO.PAS");
    EXPECT_EQ(FindFileWindow(Desk(), shell, "DEMO.LVN")->Lines.Items, std::vector<std::string>{"rewritten"});
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "rewritten\r\n");

    std::ofstream(dir.At("DEMO.LVN"), std::ios::binary) << std::string("shown\r\nx\0y\r\n", 12);
    user.asked.clear();
    Replace("DEMO.PAS");
    EXPECT_EQ(user.Texts(), std::vector<std::string>{"DEMO.LVN is not a text file: a NUL byte in line 2."});
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "rewritten\r\n");

    std::filesystem::remove(dir.At("DEMO.LVN"));
    user.asked.clear();
    Replace("DEMO.PAS");
    EXPECT_EQ(user.Texts(), std::vector<std::string>{"Cannot open file DEMO.LVN."});
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "rewritten\r\n");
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

// The old backup is replaced by a new file with the source's mode: a file
// it shared its data with (a hard link) keeps the older text.
TEST_F(ReplaceTest, AReplacedBackupIsANewFileWithTheSourcesMode) {
    chmod(dir.At("DEMO.PAS").c_str(), 0600);
    dir.File("DEMO.$BU", "older\n");
    chmod(dir.At("DEMO.$BU").c_str(), 0644);
    ASSERT_EQ(link(dir.At("DEMO.$BU").c_str(), dir.At("other name").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat(dir.At("DEMO.$BU").c_str(), &before), 0);
    Open("DEMO.PAS");
    Open("DEMO.LVN");
    user.messageAnswers = {cmYes, cmYes, cmOK, cmNo};  // copy, replace the backup, saved, keep the target
    Replace("DEMO.PAS");
    EXPECT_EQ(user.Texts(), (std::vector<std::string>{"Copy \rDEMO.LVN to DEMO.PAS ?", "Replace DEMO.$BU?",
                                                      "Original saved to DEMO.$BU", "Delete DEMO.LVN?"}));
    struct stat after {};
    ASSERT_EQ(stat(dir.At("DEMO.$BU").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(Slurp(dir.At("DEMO.$BU")), "old\n");
    EXPECT_EQ(Slurp(dir.At("other name")), "older\n");
    ASSERT_EQ(stat(dir.At("DEMO.PAS").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
}

// A format run and Replace, as the desktop does them, with symbolic links
// planted at the target's and the backup's names: each link is replaced by
// the file written, and the files they pointed to stay as they were.
TEST_F(ReplaceTest, LinksAtTheTargetAndBackupNamesAreReplacedAndWhatTheyPointToIsUntouched) {
    ScratchDir elsewhere;
    elsewhere.File("target victim", "kept 1\n");
    elsewhere.File("backup victim", "kept 2\n");
    dir.File("DEMO.PAS", "begin\nend.\n");
    std::filesystem::remove(dir.At("DEMO.LVN"));
    dir.Link(elsewhere.At("target victim"), "DEMO.LVN");
    dir.Link(elsewhere.At("backup victim"), "DEMO.LVB");
    Settings settings;
    CapDictionary dictionary(dir.At("LORVEN.CAP"));
    Formatter formatter(settings, dictionary, user);
    formatter.SetLineEndMode(LineEndMode::keep);
    ASSERT_TRUE(formatter.FormatSource("DEMO.PAS"));
    EXPECT_EQ(user.Texts(), std::vector<std::string>{"Overwrite DEMO.LVN ?"});
    EXPECT_FALSE(std::filesystem::is_symlink(dir.At("DEMO.LVN")));
    const std::string formatted = "   begin\n   end.\n";
    EXPECT_EQ(Slurp(dir.At("DEMO.LVN")), formatted);

    Open("DEMO.PAS");
    Open("DEMO.LVN");
    user.asked.clear();
    user.messageAnswers = {cmYes, cmYes, cmOK, cmNo};
    shell.ActiveFileName = "DEMO.PAS";
    ReplaceOriginal(Desk(), shell, formatter.Options());
    EXPECT_EQ(user.Texts(), (std::vector<std::string>{"Copy \rDEMO.LVN to DEMO.PAS ?", "Replace DEMO.LVB?",
                                                      "Original saved to DEMO.LVB", "Delete DEMO.LVN?"}));
    EXPECT_FALSE(std::filesystem::is_symlink(dir.At("DEMO.LVB")));
    EXPECT_EQ(Slurp(dir.At("DEMO.LVB")), "begin\nend.\n");
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), formatted);
    EXPECT_EQ(Slurp(elsewhere.At("target victim")), "kept 1\n");
    EXPECT_EQ(Slurp(elsewhere.At("backup victim")), "kept 2\n");
}

TEST_F(ReplaceTest, ASourceReachedThroughALinkIsReplacedWhereTheLinkPoints) {
    dir.Dir("real");
    dir.File("real/MAIN.PAS", "old\n");
    dir.Link("real/MAIN.PAS", "MAIN.PAS");
    dir.File("MAIN.LVN", "new\r\n");
    Open("MAIN.PAS");
    Open("MAIN.LVN");
    user.messageAnswers = {cmYes, cmOK, cmNo};
    Replace("MAIN.PAS");
    struct stat st {};
    ASSERT_EQ(lstat(dir.At("MAIN.PAS").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Slurp(dir.At("real/MAIN.PAS")), "new\r\n");
    EXPECT_EQ(Slurp(dir.At("MAIN.$BU")), "old\n");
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
    options.RunSaveExt = ".LVN";
    options.RunBackupExt = ".PAS";
    Open("DEMO.LVN");
    Replace("DEMO.PAS");
    EXPECT_EQ(user.Texts(),
              (std::vector<std::string>{"Backup extension .PAS names the source or its formatted copy."}));
    EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), "old\n");
}

}  // namespace
}  // namespace lorven
