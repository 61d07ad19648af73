// Tests of the change-directory dialog on a directory made by the test: the
// tree, OK with a valid and an invalid directory, Chdir, Revert and the
// history.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/ui/scratch_dir.h"
#include "tests/ui/tv_fixture.h"
#include "tv/chdir_dialog.h"
#include "tv/dir_list_box.h"
#include "tv/directory_listing.h"
#include "tv/input_line.h"

namespace lorven::tv::testing {
namespace {

// The dialog is 60 by 19, centred in the 80 by 23 desktop: its (0, 0) is
// desktop (10, 2). The tree is at (3, 6), 39 cells wide.
constexpr int kDialogX = 10;
constexpr int kDialogY = 2;

class ChDirDialogTest : public TvTest {
protected:
    ScratchDir dir;
    std::unique_ptr<WorkIn> workIn;
    std::unique_ptr<TChDirDialog> dialog;

    ChDirDialogTest() {
        dir.Dir("work");
        dir.Dir("work/src");
        dir.Dir("work/Docs");
        dir.Dir("work/.git");
        workIn = std::make_unique<WorkIn>(dir.At("work"));
        dialog = std::make_unique<TChDirDialog>(cdNormal, 101);
    }

    uint16_t Run() { return ExecWithEsc(dialog.get()); }
    std::string TreeRow(int y) {
        std::string text = DeskText(kDialogX + 4, kDialogY + 6 + y, 38);
        return text.erase(text.find_last_not_of(' ') + 1);
    }
    void Type(const std::string& text) {
        screen.PushKey(kbAltN);
        screen.PushKey(kbCtrlY);
        screen.PushText(text);
    }
};

// The scratch directory lies a few levels below the root; the test names
// the rows by their depth.
TEST_F(ChDirDialogTest, TheTreeShowsEachLevelIndentedAndTheSubdirectoriesBelow) {
    const TDirListBox& tree = *dialog->dirList;
    const std::string work = dir.At("work");
    const int levels = static_cast<int>(std::count(work.begin(), work.end(), '/'));
    ASSERT_EQ(tree.range, levels + 3);
    EXPECT_EQ(tree.PathOf(0), "/");
    EXPECT_EQ(tree.PathOf(levels), dir.At("work"));
    EXPECT_EQ(tree.focused, levels);
    const std::string indent(static_cast<size_t>(2 * (levels - 1)), ' ');
    screen.PushAction([&] {
        EXPECT_EQ(TreeRow(0), "/");
        EXPECT_EQ(TreeRow(levels), indent + "\xC0\xC4\xC2work");
        EXPECT_EQ(TreeRow(levels + 1), indent +
                                           "  \xC3\xC4\xC4"
                                           "Docs");
        EXPECT_EQ(TreeRow(levels + 2), indent + "  \xC0\xC4\xC4src");
    });
    Run();
    EXPECT_EQ(dialog->dirInput->data, dir.At("work"));
}

TEST_F(ChDirDialogTest, OkWithAValidDirectoryMakesItCurrentAndRecordsIt) {
    Type("src");
    screen.PushKey(kbEnter);
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir.At("work/src"));
    EXPECT_EQ(app.History().HistoryStr(101, 0), dir.At("work/src"));
}

TEST_F(ChDirDialogTest, AnInvalidDirectoryIsReportedAndNothingChanges) {
    std::string message;
    Type("missing");
    screen.PushKey(kbEnter);
    screen.PushAction([&] { message = Row(10); });
    screen.PushKey(kbEnter);  // closes the message box
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_NE(message.find("Invalid directory: "), std::string::npos) << message;
    EXPECT_EQ(CurrentDirectory(), dir.At("work"));
    EXPECT_EQ(app.History().HistoryCount(101), 0);
}

TEST_F(ChDirDialogTest, TheFocusedTreeEntryFillsTheLineAndEnterOrAClickOnOkGoesThere) {
    screen.PushKey(kbAltT);
    screen.PushKey(kbUp);  // the scratch directory itself
    screen.PushAction([&] { EXPECT_EQ(dialog->dirInput->data, dir.Path()); });
    screen.PushKey(kbEnter);
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir.Path());

    std::unique_ptr<TChDirDialog> again = std::make_unique<TChDirDialog>(cdNormal, 101);
    screen.PushKey(kbAltT);
    screen.PushKey(kbDown);                             // the first subdirectory, "work"
    screen.PushClick(kDialogX + 48, 1 + kDialogY + 6);  // the OK button
    EXPECT_EQ(ExecWithEsc(again.get()), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir.At("work"));
}

// The line holds screen text (code page 437); the directory on disk is UTF-8.
TEST_F(ChDirDialogTest, ANonAsciiDirectoryIsShownInTheLineAndFoundWhenTyped) {
    dir.Dir("work/caf\xC3\xA9");
    Type("caf\x82");
    screen.PushKey(kbAltC);  // Chdir shows its tree, and the line names it as shown
    screen.PushAction([&] { EXPECT_EQ(dialog->dirInput->data, dir.At("work/caf\x82")); });
    screen.PushKey(kbEnter);
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir.At("work/caf\xC3\xA9"));
}

TEST_F(ChDirDialogTest, ChdirShowsAnotherTreeAndRevertComesBackWithoutChangingDirectory) {
    Type("src");
    screen.PushKey(kbAltC);
    screen.PushAction([&] {
        EXPECT_EQ(dialog->dirList->Directory(), dir.At("work/src"));
        EXPECT_EQ(dialog->dirInput->data, dir.At("work/src"));
    });
    screen.PushKey(kbAltR);
    screen.PushAction([&] { EXPECT_EQ(dialog->dirList->Directory(), dir.At("work")); });
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_EQ(CurrentDirectory(), dir.At("work"));
}

}  // namespace
}  // namespace lorven::tv::testing
