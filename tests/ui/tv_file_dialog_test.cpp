// Tests of the file-open dialog on a directory made by the test: the list's
// contents and order, moving between directories and masks by keys and
// clicks, the chosen path, the information rows and the history.
#include <gtest/gtest.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "tests/ui/scratch_dir.h"
#include "tests/ui/tv_fixture.h"
#include "tv/file_dialog.h"
#include "tv/file_info_pane.h"
#include "tv/file_list.h"
#include "tv/input_line.h"

namespace lorven::tv::testing {
namespace {

// The dialog is 64 by 20, centred in the 80 by 23 desktop: its (0, 0) is
// desktop (8, 1). The file list is at (3, 6), two columns of 23 cells.
constexpr int kDialogX = 8;
constexpr int kDialogY = 1;

class FileDialogTest : public TvTest {
protected:
    ScratchDir dir;
    std::unique_ptr<WorkIn> workIn;
    std::unique_ptr<TFileDialog> dialog;

    FileDialogTest() {
        dir.Dir("b_dir");
        dir.Dir("A_dir");
        dir.Dir(".hidden_dir");
        dir.File("A_dir/inner.pas");
        dir.File("zeta.pas", "begin end.");
        dir.File("Alpha.PAS");
        dir.File("beta.Pas");
        dir.File("notes.txt");
        dir.File(".secret.pas");
        dir.File("caf\xC3\xA9.pas");
        dir.Link("nowhere", "broken.pas");
        workIn = std::make_unique<WorkIn>(dir.Path());
        dialog = std::make_unique<TFileDialog>("*.PAS", "Open Source File", "~N~ame", fdOpenButton, 100);
    }

    uint16_t Run() { return ExecWithEsc(dialog.get()); }
    // The first column of the list, row by row, and the second column's first row.
    std::vector<std::string> FirstColumn() {
        std::vector<std::string> rows;
        for (int y = 0; y < 10; ++y) {
            std::string text = DeskText(kDialogX + 4, kDialogY + 6 + y, 21);
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) rows.push_back(text);
        }
        return rows;
    }
    std::string InfoRow(int y) { return DeskText(kDialogX + 1, kDialogY + 17 + y, 62); }
    void ToList() { screen.PushKey(kbAltF); }
    void Type(const std::string& text) {
        screen.PushKey(kbAltN);
        screen.PushKey(kbCtrlY);
        screen.PushText(text);
        screen.PushKey(kbEnter);
    }
};

TEST_F(FileDialogTest, ListsParentThenDirectoriesThenMatchingFilesEachSortedIgnoringCase) {
    screen.PushAction([&] {
        EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"../", "A_dir/", "b_dir/", "Alpha.PAS", "beta.Pas",
                                                           "broken.pas", "caf\x82.pas", "zeta.pas"}));
        EXPECT_EQ(dialog->fileName->data, "*.PAS");
        const std::string path = InfoRow(0);
        EXPECT_EQ(path.substr(1, dir.Path().size() + 6), dir.Path() + "/*.PAS");
    });
    Run();
}

TEST_F(FileDialogTest, EnterOnAFocusedDirectoryEntersItAndOnParentGoesBackToIt) {
    ToList();
    screen.PushKey(kbDown);  // A_dir
    screen.PushAction([&] { EXPECT_EQ(dialog->fileName->data, "A_dir/*.PAS"); });
    screen.PushKey(kbEnter);
    screen.PushAction([&] {
        EXPECT_EQ(dialog->directory, dir.At("A_dir"));
        EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"../", "inner.pas"}));
        EXPECT_EQ(dialog->fileName->data, "../*.PAS");
    });
    screen.PushKey(kbEnter);
    screen.PushAction([&] {
        EXPECT_EQ(dialog->directory, dir.Path());
        EXPECT_EQ(dialog->fileName->data, "A_dir/*.PAS");  // the list starts on the directory left
    });
    Run();
}

TEST_F(FileDialogTest, TypedDirectoriesAndMasksMoveAndFilterWithoutClosing) {
    Type("b_dir");
    screen.PushAction([&] {
        EXPECT_EQ(dialog->directory, dir.At("b_dir"));
        EXPECT_EQ(dialog->fileName->data, "*.PAS");
    });
    Type("../*.TXT");
    screen.PushAction([&] {
        EXPECT_EQ(dialog->directory, dir.Path());
        EXPECT_EQ(dialog->wildCard, "*.TXT");
        EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"../", "A_dir/", "b_dir/", "notes.txt"}));
    });
    Type("z*");
    screen.PushAction([&] {
        EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"../", "A_dir/", "b_dir/", "zeta.pas"}));
    });
    Run();
}

TEST_F(FileDialogTest, AChosenFileComesBackAsAFullPathAndIsRecordedInTheHistory) {
    ToList();
    screen.PushKey(kbEnd);
    screen.PushKey(kbEnter);
    EXPECT_EQ(Run(), cmFileOpen);
    EXPECT_EQ(dialog->GetFileName(), dir.At("zeta.pas"));
    EXPECT_EQ(app.History().HistoryStr(100, 0), dir.At("zeta.pas"));
}

TEST_F(FileDialogTest, ANameWithoutExtensionFindsTheFileWithTheMasksExtensionInEitherCase) {
    Type("zeta");
    EXPECT_EQ(Run(), cmFileOpen);
    EXPECT_EQ(dialog->GetFileName(), dir.At("zeta.pas"));
    Type("A_dir/../missing");  // a new name stays as typed; opening it is for the caller
    EXPECT_EQ(Run(), cmFileOpen);
    EXPECT_EQ(dialog->GetFileName(), dir.At("missing"));
}

// Masks are tried in their order, each in its own case, then in small
// letters, then in capitals.
TEST_F(FileDialogTest, ANameWithoutExtensionFindsAFileOfAnyOfTheMasksExtensions) {
    dir.File("unit2.pp");
    dir.File("zeta.pp");
    dialog = std::make_unique<TFileDialog>("*.pas;*.txt; *.pp", "Open Source File", "~N~ame", fdOpenButton, 100);
    const std::pair<const char*, const char*> cases[] = {
        {"Alpha", "Alpha.PAS"}, {"unit2", "unit2.pp"}, {"notes", "notes.txt"}, {"zeta", "zeta.pas"}};
    for (const auto& [typed, found] : cases) {
        Type(typed);
        EXPECT_EQ(Run(), cmFileOpen) << typed;
        EXPECT_EQ(dialog->GetFileName(), dir.At(found)) << typed;
    }
}

TEST_F(FileDialogTest, ATypedMaskOfSeveralPatternsListsTheFilesOfEach) {
    dir.File("unit2.PP");
    Type("*.txt; *.pp");
    screen.PushAction([&] {
        EXPECT_EQ(dialog->wildCard, "*.txt; *.pp");
        EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"../", "A_dir/", "b_dir/", "notes.txt", "unit2.PP"}));
    });
    Run();
}

TEST_F(FileDialogTest, AnEntryShownInTheLineIsTakenAsItIsWhicheverControlConfirms) {
    dir.Dir("odd");
    dir.File("odd/ lead*.pas");  // a blank in front and a '*' inside
    Type("odd");
    ToList();
    screen.PushKey(kbDown);
    screen.PushClick(kDialogX + 53, 1 + kDialogY + 3);  // the Open button
    EXPECT_EQ(Run(), cmFileOpen);
    EXPECT_EQ(dialog->GetFileName(), dir.At("odd/ lead*.pas"));
}

// The terminal gives typed letters as code page 437 bytes, as the line
// shows them; names on disk are UTF-8.
TEST_F(FileDialogTest, ANonAsciiNameIsShownInTheLineAndFoundWhenTyped) {
    ToList();
    screen.PushText("caf");
    screen.PushAction([&] { EXPECT_EQ(dialog->fileName->data, "caf\x82.pas"); });
    Run();
    Type("caf\x82");
    EXPECT_EQ(Run(), cmFileOpen);
    EXPECT_EQ(dialog->GetFileName(), dir.At("caf\xC3\xA9.pas"));
    EXPECT_EQ(app.History().HistoryStr(100, 0), dir.At("caf\x82.pas"));
}

TEST_F(FileDialogTest, ADoubleClickOnAFileChoosesIt) {
    // beta.Pas is the fifth row of the first column.
    screen.PushDoubleClick(kDialogX + 6, 1 + kDialogY + 6 + 4);
    EXPECT_EQ(Run(), cmFileOpen);
    EXPECT_EQ(dialog->GetFileName(), dir.At("beta.Pas"));
}

TEST_F(FileDialogTest, TypingInTheListFindsTheFirstEntryStartingWithTheLetters) {
    ToList();
    screen.PushText("BE");
    screen.PushAction([&] { EXPECT_EQ(dialog->fileName->data, "beta.Pas"); });
    screen.PushKey(kbBack);
    screen.PushText("r");
    screen.PushAction([&] { EXPECT_EQ(dialog->fileName->data, "broken.pas"); });
    screen.PushText("x");  // nothing starts so: the focus stays
    screen.PushAction([&] { EXPECT_EQ(dialog->fileName->data, "broken.pas"); });
    Run();
}

TEST_F(FileDialogTest, OpenInADialogThatIsNotModalLeavesTheApplicationRunning) {
    TFileDialog* modeless = dialog.release();
    Desk().Insert(modeless);
    bool stillRunning = false;
    screen.PushText("x.pas");
    screen.PushKey(kbEnter);
    screen.PushAction([&] { stillRunning = true; });
    RunApp();
    EXPECT_TRUE(stillRunning);
}

TEST_F(FileDialogTest, AMissingDirectoryIsReportedAndTheDialogStaysOpen) {
    std::string message;
    Type("/no/such/dir/x.pas");
    screen.PushAction([&] { message = Row(10); });
    screen.PushKey(kbEnter);  // closes the message box
    screen.PushAction([&] { EXPECT_EQ(dialog->directory, dir.Path()); });
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_TRUE(fallbackReached);
    EXPECT_NE(message.find("Invalid directory: /no/such/dir"), std::string::npos) << message;
}

TEST_F(FileDialogTest, TheInformationRowsShowTheFocusedEntrysSizeAndDate) {
    const char* oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz != nullptr ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const utimbuf stamp{1704164640, 1704164640};  // 2024-01-02 03:04 UTC
    ASSERT_EQ(utime(dir.At("zeta.pas").c_str(), &stamp), 0);
    ToList();
    screen.PushKey(kbEnd);
    screen.PushAction([&] { EXPECT_EQ(InfoRow(1), " zeta.pas                             10  Jan 02, 2024  03:04 "); });
    screen.PushKey(kbUp);
    screen.PushKey(kbUp);  // the broken link
    screen.PushAction([&] { EXPECT_NE(InfoRow(1).find("(cannot be read)"), std::string::npos) << InfoRow(1); });
    Run();
    if (oldTz != nullptr) {
        setenv("TZ", savedTz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace lorven::tv::testing
