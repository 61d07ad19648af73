// The desktop application on the headless screen: its menu bar, status
// line and free-memory figure, the command line's file, the format command
// with its tiled result, runs that stop or are refused, tiling, the manual
// and shutting down with windows open.
#include "app/format_app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/app_commands.h"
#include "app/free_memory_view.h"
#include "app/source_viewer.h"
#include "app/source_window.h"
#include "settings/parameter_file.h"
#include "tests/support/file_size_limit.h"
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
    std::deque<uint16_t> answers;  // to the message boxes in turn; then cmOK
    TFormatApp app{screen, settings, files};

    void SetUp() override {
        app.SetMessageBoxHandler([this](const std::string& text, uint16_t) {
            messages.push_back(text);
            if (answers.empty()) return uint16_t{cmOK};
            const uint16_t answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The lines of a viewer as a run writes them, each ended by CR LF.
    static std::string Shown(const TSourceViewer& viewer) {
        std::string text;
        for (const std::string& line : viewer.Lines.Items) text += line + "\r\n";
        return text;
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
    const std::string text = Slurp(dir.At("DEMO.LVN"));
    EXPECT_NE(text.find("   Writeln(1);\n"), std::string::npos) << text;
}

// The formatted copy ends its lines as the source does (the source's first
// line end; CR LF when it has none), and Replace, given at once from the
// formatted copy's window, puts exactly that in the source's place: lines
// the run left alone stay byte for byte as they were.
TEST_F(FormatAppTest, TheTargetKeepsTheSourcesLineEndsAndReplaceRightAfterTheRunTakesIt) {
    // Only the fourth line is not yet formatted.
    const auto demo = [](const std::string& eol, const std::string& fourth) {
        return "program Demo;" + eol + "   begin" + eol + "      Writeln(1);" + eol + fourth + eol + "   end." + eol;
    };
    const std::string formatted = "      Writeln(2);";
    struct Case {
        const char* name;
        std::string source;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"LF", demo("\n", "writeln(2);"), demo("\n", formatted)},
        {"CR LF", demo("\r\n", "writeln(2);"), demo("\r\n", formatted)},
        {"CR", demo("\r", "writeln(2);"), demo("\r", formatted)},
        {"the first line end decides", "begin\nend.\r\n", "   begin\n   end.\n"},
        {"no line end at all", "begin", "   begin\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TWindow* w : Windows()) Destroy(w);
        dir.File("DEMO.PAS", c.source);
        std::filesystem::remove(dir.At("DEMO.LVN"));
        std::filesystem::remove(dir.At("DEMO.LVB"));
        app.OpenCommandLineFile({"DEMO.PAS"});
        messages.clear();
        answers = {cmYes, cmOK, cmYes};  // copy, the backup's notice, delete the target
        screen.PushIdle();
        screen.PushCommand(cmFormatSource);
        screen.PushAction([&] { EXPECT_EQ(Slurp(dir.At("DEMO.LVN")), c.target); });
        screen.PushCommand(cmReplaceOriginal);  // the formatted copy has the focus
        RunApp();
        EXPECT_EQ(messages, (std::vector<std::string>{"Copy \rDEMO.LVN to DEMO.PAS ?", "Original saved to DEMO.LVB",
                                                      "Delete DEMO.LVN?"}));
        EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), c.target);
        EXPECT_EQ(Slurp(dir.At("DEMO.LVB")), c.source);
        EXPECT_FALSE(std::filesystem::exists(dir.At("DEMO.LVN")));
    }
}

// Tiled, each window has 25 cells for its title: a long path keeps its
// end, so the source and its formatted copy can be told apart.
TEST_F(FormatAppTest, TiledWindowsOfLongPathsShowTheEndsOfTheirNames) {
    std::filesystem::create_directories(dir.At("pascal_sources/units"));
    const std::string source = dir.At("pascal_sources/units/caps.pas");
    std::ofstream(source) << "unit caps;\n";
    app.OpenCommandLineFile({source});
    screen.PushIdle();
    screen.PushCommand(cmFormatSource);
    RunApp();
    ASSERT_TRUE(messages.empty()) << messages[0];
    // The formatted copy, focused, on the left; the source on the right.
    EXPECT_EQ(Row(1),
              "\xC9\xCD[\xFE] ...sources/units/caps.LVN \xCD"
              "2\xCD[\x18]\xCD\xBB"
              "\xDA\xC4\xC4\xC4\xC4 ...sources/units/caps.pas \xC4"
              "1\xC4\xC4\xC4\xC4\xC4\xBF");
}

// A second run over an existing target that does not go through (stopped
// at a question, or on a full disk) leaves the first target as it was, and
// its window shows exactly that; Replace then puts what the window showed
// in the source's place.
TEST_F(FormatAppTest, ARunThatStopsLeavesTheOldTargetWhichItsWindowShowsAndReplaceTakes) {
    struct Case {
        const char* name;
        std::deque<uint16_t> answers;  // of the second run
        std::vector<std::string> asked;
        bool byTable;  // the second run asks for the first word's spelling: Esc
        bool diskFull;
    };
    const std::string overwrite = "Overwrite invalid.LVN ?";
    const std::string invalid = "Invalid character in line 3  (!,33). Continue processing?";
    const std::vector<Case> cases = {
        {"No at the invalid character", {cmYes, cmNo}, {overwrite, invalid}, false, false},
        {"Cancel then Yes in the Capitalize box",
         {cmYes, cmYes},
         {overwrite, "Stop processing and revert dictionary?"},
         true,
         false},
        {"a full disk", {cmYes, cmYes}, {overwrite, invalid, "Error while writing invalid.LVN"}, false, true},
    };
    const std::string source = "program p;\r\nbegin\r\nx:=1 ! 2;\r\nwriteln(x);\r\nwriteln(2);\r\nend.\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TWindow* w : Windows()) Destroy(w);
        dir.File("invalid.pas", source);
        std::filesystem::remove(dir.At("invalid.LVN"));
        std::filesystem::remove(dir.At("invalid.LVB"));
        dir.File("LORVEN.CAP", "Begin\r\n");
        settings.Options.CapitalsBy = kCapitalsByRules;
        app.OpenCommandLineFile({"invalid.pas"});
        messages.clear();
        answers = {cmYes};  // the first run goes on past the invalid character
        screen.PushIdle();
        screen.PushCommand(cmFormatSource);
        RunApp();
        ASSERT_EQ(messages, std::vector<std::string>{invalid});
        const std::string first = Slurp(dir.At("invalid.LVN"));
        ASSERT_NE(first.find("   end.\r\n"), std::string::npos) << first;

        messages.clear();
        answers = c.answers;
        if (c.byTable) settings.Options.CapitalsBy = kCapitalsByTable;
        std::optional<FileSizeLimit> full;
        screen.PushKey(kbF6);  // back to the source's window
        screen.PushAction([&] {
            if (c.diskFull) full.emplace(first.size() / 2);
        });
        screen.PushCommand(cmFormatSource);
        if (c.byTable) screen.PushKey(kbEsc);  // cancels the Capitalize box
        screen.PushAction([&] { full.reset(); });
        RunApp();
        EXPECT_EQ(messages, c.asked);
        EXPECT_EQ(Slurp(dir.At("invalid.LVN")), first);
        EXPECT_EQ(Slurp(dir.At("LORVEN.CAP")), "Begin\r\n");
        TSourceViewer* target = FindFileWindow(*app.DeskTop(), app.Shell(), "invalid.LVN");
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(Shown(*target), first);
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            EXPECT_EQ(entry.path().filename().string().rfind('.', 0), std::string::npos)
                << entry.path() << " was left behind";

        messages.clear();
        answers = {cmYes, cmOK, cmNo};  // copy, the backup's notice, keep the target
        screen.PushCommand(cmReplaceOriginal);
        RunApp();
        EXPECT_EQ(messages, (std::vector<std::string>{"Copy \rinvalid.LVN to invalid.pas ?",
                                                      "Original saved to invalid.LVB", "Delete invalid.LVN?"}));
        EXPECT_EQ(Slurp(dir.At("invalid.pas")), first);
        EXPECT_EQ(Slurp(dir.At("invalid.LVB")), source);
    }
}

// The target's window is read again after a run that wrote nothing, so a
// target rewritten behind the desktop's back is shown as it now is.
TEST_F(FormatAppTest, AfterARefusedRunTheTargetsWindowShowsTheTargetOnDisk) {
    dir.File("DEMO.PAS", "begin\nend.\n");
    app.OpenCommandLineFile({"DEMO.PAS"});
    screen.PushIdle();
    screen.PushCommand(cmFormatSource);
    screen.PushKey(kbF6);
    screen.PushAction([this] { dir.File("DEMO.LVN", "written elsewhere\r\n"); });
    screen.PushCommand(cmFormatSource);  // No to "Overwrite DEMO.LVN ?"
    answers = {cmNo};
    RunApp();
    EXPECT_EQ(messages, std::vector<std::string>{"Overwrite DEMO.LVN ?"});
    TSourceViewer* target = FindFileWindow(*app.DeskTop(), app.Shell(), "DEMO.LVN");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Lines.Items, std::vector<std::string>{"written elsewhere"});
}

// A source the reader refuses (no regular file, or bytes no text file
// holds) gets the engine's message and writes nothing; an old target stays.
TEST_F(FormatAppTest, FormattingAFileThatIsNotTextShowsWhyAndWritesNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a NUL byte", std::string("begin\r\nx\0y\r\nend.\r\n", 17),
         "BIN.PAS is not a text file: a NUL byte in line 2."},
        {"text after Ctrl-Z",
         "begin\r\nend.\r\n\x1a"
         "lost\r\n",
         "BIN.PAS is not a text file: text follows the end-of-file mark (Ctrl-Z) in line 3."},
        {"a UTF-16 mark",
         "\xff\xfe"
         "b\0e\0",
         "BIN.PAS is not a text file: it begins with a UTF-16 byte-order mark."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir.At("BIN.PAS"), std::ios::binary) << c.bytes;
        messages.clear();
        app.Shell().ActiveFileName = "BIN.PAS";
        std::filesystem::remove(dir.At("BIN.LVN"));
        screen.PushCommand(cmFormatSource);
        RunApp();
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(std::filesystem::exists(dir.At("BIN.LVN")));
        EXPECT_EQ(FindFileWindow(*app.DeskTop(), app.Shell(), "BIN.LVN"), nullptr);
    }
    // A FIFO is refused at once, never waited on.
    std::filesystem::remove(dir.At("BIN.PAS"));
    ASSERT_EQ(mkfifo(dir.At("BIN.PAS").c_str(), 0600), 0);
    messages.clear();
    app.Shell().ActiveFileName = "BIN.PAS";
    screen.PushCommand(cmFormatSource);
    RunApp();
    EXPECT_EQ(messages, std::vector<std::string>{"BIN.PAS is not a regular file."});
    EXPECT_FALSE(std::filesystem::exists(dir.At("BIN.LVN")));
}

// Parameter files written by older versions may hold an empty extension:
// the target would then be the source's stem, usually the compiled program.
TEST_F(FormatAppTest, AnEmptySaveExtensionFromTheParameterFileIsRefusedAndOverwritesNothing) {
    Settings older;
    older.Options.SaveExt.Set("");
    const ParameterBytes bytes = PackParameters(older);
    std::ofstream(files.IniFileName(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    LoadParameters(settings, files.IniFileName());
    ASSERT_EQ(settings.Options.SaveExt.View(), "");
    dir.File("demo.pas", "begin\nend.\n");
    dir.File("demo", "the compiled program");
    app.OpenCommandLineFile({"demo.pas"});
    screen.PushIdle();
    screen.PushCommand(cmFormatSource);
    RunApp();
    EXPECT_EQ(messages, std::vector<std::string>{"Save extension must not be empty."});
    EXPECT_EQ(Slurp(dir.At("demo")), "the compiled program");
    EXPECT_EQ(Windows().size(), 1u);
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
    EXPECT_NE(text.str().find(word + ";\n"), std::string::npos) << text.str();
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

// The dialog is centred: its name line's text starts at screen (12, 5),
// the first column of its list at (12, 8).
TEST_F(FormatAppTest, FileOpenListsThePascalSourcesAndKeepsTheLastMaskTyped) {
    for (const char* name : {"a.pas", "b.PP", "c.inc", "d.LPR", "e.dpr", "f.dpk", "g.txt"}) dir.File(name);
    std::vector<std::string> listed;
    std::string nameLine;
    const auto look = [&] {
        app.Flush();
        listed.clear();
        for (int y = 0; y < 10; ++y) {
            std::string text = screen.Text(12, 8 + y, 21);
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) listed.push_back(text);
        }
        nameLine = screen.Text(12, 5, 28);
    };
    screen.PushKey(kbF3);
    screen.PushAction(look);
    screen.PushKey(kbEsc);
    RunApp();
    EXPECT_EQ(listed, (std::vector<std::string>{"../", "a.pas", "b.PP", "c.inc", "d.LPR", "e.dpr"}));
    EXPECT_EQ(nameLine, "*.pas;*.pp;*.inc;*.lpr;*.dpr");

    // A mask typed and then cancelled is where the next File / Open starts.
    screen.PushKey(kbF3);
    screen.PushText("*.dpk;*.TXT");
    screen.PushKey(kbEnter);
    screen.PushKey(kbEsc);
    screen.PushKey(kbF3);
    screen.PushAction(look);
    screen.PushKey(kbEsc);
    RunApp();
    EXPECT_EQ(listed, (std::vector<std::string>{"../", "f.dpk", "g.txt"}));
    EXPECT_EQ(nameLine.substr(0, 11), "*.dpk;*.TXT");
    EXPECT_TRUE(Windows().empty());
    EXPECT_TRUE(messages.empty());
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
