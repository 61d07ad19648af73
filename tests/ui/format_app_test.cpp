// The desktop application on the headless screen: its menu bar, status
// line and free-memory figure, the command line's file, the format command
// with its tiled result, tiling, the manual and shutting down with windows
// open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_commands.h"
#include "app/format_app.h"
#include "app/free_memory_view.h"
#include "app/source_window.h"
#include "tests/ui/scratch_dir.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/driver/headless_driver.h"

namespace lorven {
namespace {

using namespace tv;
using tv::testing::ScratchDir;
using tv::testing::WorkIn;

class FormatAppTest : public ::testing::Test {
protected:
    ScratchDir dir;
    WorkIn workIn{dir.Path()};
    ProgramFiles files{dir.At("lorven")};
    Settings settings;
    HeadlessDriver screen{80, 25};
    std::vector<std::string> messages;
    TFormatApp app{screen, settings, files};

    void SetUp() override {
        app.SetMessageBoxHandler([this](const std::string& text, uint16_t) {
            messages.push_back(text);
            return cmOK;
        });
    }
    std::string Row(int y) {
        app.Flush();
        return screen.Row(y);
    }
    // The source windows, back to front.
    std::vector<TWindow*> Windows() {
        std::vector<TWindow*> windows;
        for (TView* v : app.DeskTop()->Views())
            if (auto* w = dynamic_cast<TSourceWindow*>(v)) windows.push_back(w);
        return windows;
    }
    // Runs the queued script, then Alt-X.
    void RunApp() {
        screen.PushKey(kbAltX);
        app.Run();
    }
};

TEST_F(FormatAppTest, TheMenuBarStatusLineAndFreeMemoryFigureStandInTheirRows) {
    EXPECT_EQ(Row(0).substr(0, 30), "  File  Window  Control  About");
    EXPECT_EQ(Row(24).substr(0, 46), " Alt-X Exit  Alt-F3 Close  F1 Manual  F10 Menu");
    ASSERT_NE(app.MemoryView, nullptr);
    EXPECT_EQ(app.MemoryView->GetBounds(), TRect(70, 24, 79, 25));
    const std::string figure = Row(24).substr(70, 9);
    EXPECT_EQ(figure.find_first_not_of(' '), figure.find_first_of("0123456789"));
    EXPECT_TRUE(app.DeskTop()->TileColumnsFirst);
}

TEST_F(FormatAppTest, OnlyASingleCommandLineNameIsOpenedAsGiven) {
    dir.File("demo.pas", "begin\nend.\n");
    app.OpenCommandLineFile({"demo.pas", "other.pas"});
    EXPECT_TRUE(Windows().empty());
    app.OpenCommandLineFile({"demo.pas"});
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Windows()[0]->title, "demo.pas");
    app.OpenCommandLineFile({"missing.pas"});
    EXPECT_EQ(messages, (std::vector<std::string>{"Cannot open file missing.pas."}));
    EXPECT_EQ(Windows().size(), 1u);
}

TEST_F(FormatAppTest, TheFormatCommandShowsTheTargetTiledBesideTheSource) {
    dir.File("DEMO.PAS", "program demo;\nbegin\nwriteln(1);\nend.\n");
    app.OpenCommandLineFile({"DEMO.PAS"});
    screen.PushIdle();  // the viewer takes the focus and names the active file
    screen.PushCommand(cmFormatSource);
    RunApp();
    EXPECT_TRUE(messages.empty()) << messages[0];
    const std::vector<TWindow*> windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->title, "DEMO.LVN");
    EXPECT_EQ(windows[0]->size.x, 40);  // side by side, half the desktop each
    EXPECT_EQ(windows[1]->size.x, 40);
    EXPECT_EQ(windows[0]->origin.y, windows[1]->origin.y);
    for (TView* v : app.DeskTop()->Views()) EXPECT_EQ(dynamic_cast<TDialog*>(v), nullptr);  // no progress window
    std::ifstream target(dir.At("DEMO.LVN"), std::ios::binary);
    std::stringstream text;
    text << target.rdbuf();
    EXPECT_NE(text.str().find("   Writeln(1);\r\n"), std::string::npos) << text.str();
}

// The Capitalize box holds 255 characters: a longer word could never be
// confirmed there (each OK was refused as a change of spelling), so it is
// not asked about and stays as written.
TEST_F(FormatAppTest, AWordLongerThanTheCapitalizeBoxHoldsIsLeftAsWritten) {
    const std::string word(300, 'q');
    dir.File("LONG.PAS", "begin\n" + word + ";\nend.\n");
    dir.File("LORVEN.CAP", "begin\r\nend\r\n");
    settings.Options.CapitalsBy = kCapitalsByTable;
    app.OpenCommandLineFile({"LONG.PAS"});
    screen.PushIdle();
    screen.PushCommand(cmFormatSource);
    screen.PushKey(kbEnter);  // would answer a Capitalize box
    RunApp();
    EXPECT_TRUE(messages.empty()) << messages[0];
    std::ifstream target(dir.At("LONG.LVN"), std::ios::binary);
    std::stringstream text;
    text << target.rdbuf();
    EXPECT_NE(text.str().find(word + ";\r\n"), std::string::npos) << text.str();
}

TEST_F(FormatAppTest, AFormatCommandWithoutAFileReportsItAndLeavesNoWindow) {
    screen.PushCommand(cmFormatSource);
    RunApp();
    EXPECT_EQ(messages, (std::vector<std::string>{"No file specified."}));
    EXPECT_EQ(app.DeskTop()->current, nullptr);
}

TEST_F(FormatAppTest, TileAndCascadeArrangeTheSourceWindows) {
    dir.File("A.PAS", "a\n");
    dir.File("B.PAS", "b\n");
    app.OpenCommandLineFile({"A.PAS"});
    app.OpenCommandLineFile({"B.PAS"});
    screen.PushCommand(cmTileWindows);
    RunApp();
    std::vector<TWindow*> windows = Windows();
    EXPECT_EQ(windows[0]->GetBounds(), TRect(40, 0, 80, 23));
    EXPECT_EQ(windows[1]->GetBounds(), TRect(0, 0, 40, 23));
    screen.PushCommand(cmCascadeWindows);
    RunApp();
    EXPECT_EQ(windows[0]->origin, (TPoint{0, 0}));
    EXPECT_EQ(windows[1]->origin, (TPoint{1, 1}));
}

TEST_F(FormatAppTest, F1ShowsTheManualBesideTheProgramOrReportsItMissing) {
    screen.PushKey(kbF1);
    RunApp();
    EXPECT_EQ(messages, (std::vector<std::string>{"Cannot open file " + files.DocFileName() + "."}));
    dir.File("LORVEN.DOC", "LORVEN\n");
    screen.PushKey(kbF1);
    RunApp();
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Windows()[0]->title, files.DocFileName());
}

TEST_F(FormatAppTest, TheFreeMemoryFigureMovesWhenAWindowOpensWithoutAKey) {
    // A file large enough that its lines take memory the figure can see.
    {
        std::ofstream big(dir.At("BIG.PAS"));
        for (int i = 0; i < 20000; ++i) big << "writeln('a line of some length to take memory', " << i << ");\n";
    }
    app.Idle();
    const int64_t before = app.MemoryView->LastFree;
    app.OpenCommandLineFile({"BIG.PAS"});
    app.Flush();
    EXPECT_NE(app.MemoryView->LastFree, before);
}

TEST_F(FormatAppTest, AFullDictionaryEndsTheProgramAtOnceSavingNothing) {
    settings.Options.CapitalsBy = kCapitalsByTable;
    std::string words;
    for (int i = 0; i < MaxDictEntries; ++i) words += "w" + std::to_string(100000 + i) + "\n";
    dir.File("LORVEN.CAP", words);
    dir.File("DEMO.PAS", "program demo;\n");
    app.OpenCommandLineFile({"DEMO.PAS"});
    screen.PushIdle();
    screen.PushCommand(cmFormatSource);
    screen.PushKey(kbEnter);  // confirms the first new word, which no longer fits
    screen.PushAction([this] { FAIL() << "the event loop went on after the overflow"; });
    RunApp();
    EXPECT_TRUE(app.EndedAtOnce());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Dictionary overflow.", 0), 0u) << messages[0];
    std::ifstream cap(dir.At("LORVEN.CAP"), std::ios::binary);
    std::stringstream kept;
    kept << cap.rdbuf();
    EXPECT_EQ(kept.str(), words);
}

TEST_F(FormatAppTest, TheFreeMemoryFigureFollowsTheScreensLowerRightCorner) {
    screen.PushResize(100, 30);
    RunApp();
    EXPECT_EQ(app.MemoryView->GetBounds(), TRect(90, 29, 99, 30));
    EXPECT_EQ(app.DeskTop()->GetBounds(), TRect(0, 1, 100, 29));
}

TEST_F(FormatAppTest, AfterAWindowClosesTheNextCommandWorksOnTheWindowLeftInFront) {
    dir.File("A.PAS", "begin\nend.\n");
    dir.File("B.PAS", "begin\nend.\n");
    app.OpenCommandLineFile({"A.PAS"});
    app.OpenCommandLineFile({"B.PAS"});
    screen.PushCommand(cmClose);  // B's window goes, and with it the active name
    screen.PushAction([this] { EXPECT_EQ(app.Shell().ActiveFileName, ""); });
    screen.PushCommand(cmFormatSource);  // the command itself reaches A's viewer first
    RunApp();
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_TRUE(std::filesystem::exists(dir.At("A.LVN")));
    EXPECT_FALSE(std::filesystem::exists(dir.At("B.LVN")));
}

}  // namespace
}  // namespace lorven
