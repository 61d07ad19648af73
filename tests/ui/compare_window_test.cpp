// The compare window on the headless desktop: the aligned rows of a line
// diff, the two halves as they stand on the screen with their marks, both
// halves scrolled as one, the messages when there is nothing to compare,
// and Replace from the window.
#include "app/compare_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/app_commands.h"
#include "app/format_app.h"
#include "app/source_window.h"
#include "settings/run_options.h"
#include "tests/ui/queued_boxes.h"
#include "tests/ui/scratch_dir.h"
#include "tests/ui/tv_fixture.h"

namespace lorven {
namespace {

using tv::testing::ScratchDir;
using tv::testing::WorkIn;

constexpr int32_t kGap = CompareRow::kNoLine;

// A row as "LEFT RIGHT MARK", lines counted from 1, '-' for a gap.
std::string RowText(const CompareRow& row) {
    const auto side = [](int32_t line) { return line == kGap ? std::string("-") : std::to_string(line + 1); };
    return side(row.left) + " " + side(row.right) + (row.changed ? " changed" : "");
}

std::vector<std::string> RowTexts(const std::vector<CompareRow>& rows) {
    std::vector<std::string> texts;
    for (const CompareRow& row : rows) texts.push_back(RowText(row));
    return texts;
}

TEST(CompareRows, EqualLinesShareARowAndChangesPairUpWithGapsOnTheShorterSide) {
    struct Case {
        const char* name;
        std::vector<std::string_view> before, after;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"equal", {"a", "b"}, {"a", "b"}, {"1 1", "2 2"}},
        {"one line changed into two",
         {"a", "b", "c"},
         {"a", "X", "Y", "c"},
         {"1 1", "2 2 changed", "- 3 changed", "3 4"}},
        {"a line deleted", {"a", "b", "c"}, {"a", "c"}, {"1 1", "2 - changed", "3 2"}},
        {"lines added at the end", {"a"}, {"a", "b", "c"}, {"1 1", "- 2 changed", "- 3 changed"}},
        {"two lines into one", {"a", "b"}, {"c"}, {"1 1 changed", "2 - changed"}},
        {"two separate changes",
         {"a", "b", "c", "d", "e"},
         {"A", "b", "c", "E", "e"},
         {"1 1 changed", "2 2", "3 3", "4 4 changed", "5 5"}},
        {"nothing on either side", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RowTexts(AlignRows(DiffTextLines(c.before, c.after))), c.rows);
    }
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Numbered(int from, int to, const std::string& extra = {}) {
    std::string text;
    for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + extra + "\n";
    return text;
}

struct ShellParts {
    ShellState shell;
    QueuedBoxes user;
};

// The window spans the 80 by 23 desktop: inside its frame the left half is
// 38 columns, the mark column follows, the right half takes 39.
constexpr int kLeft = 38;
constexpr int kRight = 39;

class CompareTest : protected ShellParts, public tv::testing::TvTest {
protected:
    ScratchDir dir;
    WorkIn workIn{dir.Path()};
    RunOptions options;  // the extensions of a program that has not formatted yet: .LVN and .$BU

    void SetUp() override { user.Attach(app); }
    void Open(const std::string& name) { OpenFileWindow(Desk(), shell, name); }
    void Compare(const std::string& active) {
        shell.ActiveFileName = active;
        CompareWithFormattedCopy(Desk(), shell, options);
    }
    std::vector<TCompareWindow*> CompareWindows() {
        std::vector<TCompareWindow*> windows;
        for (tv::TView* v : Desk().Views())
            if (auto* w = dynamic_cast<TCompareWindow*>(v)) windows.push_back(w);
        return windows;
    }
    TCompareWindow& Window() {
        const std::vector<TCompareWindow*> windows = CompareWindows();
        EXPECT_EQ(windows.size(), 1u);
        return *windows.at(0);
    }
    // Row Y of the window's inside as it should stand: the two halves
    // padded to their widths, the mark between them.
    static std::string Expected(const std::string& left, char mark, const std::string& right) {
        return left + std::string(kLeft - left.size(), ' ') + mark + right + std::string(kRight - right.size(), ' ');
    }
    static std::string Equal(const std::string& line) { return Expected(line, '\xB3', line); }
    std::string Inside(int y) { return DeskText(1, y + 1, kLeft + 1 + kRight); }
    // The top row's two halves, trimmed.
    std::pair<std::string, std::string> Top() {
        const std::string row = Inside(0);
        const auto trim = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
        return {trim(row.substr(0, kLeft)), trim(row.substr(kLeft + 1))};
    }
};

TEST_F(CompareTest, TheTwoHalvesLineUpEqualLinesAndMarkTheChangedOnes) {
    dir.File("DEMO.PAS", "program p;\nbegin\nx:=1;\nwriteln(x);\nend.\n");
    dir.File("DEMO.LVN", "program p;\nbegin\n   x := 1;\n   y := 2;\nwriteln(x);\n");
    Compare("DEMO.PAS");
    EXPECT_TRUE(user.asked.empty()) << user.Texts()[0];
    EXPECT_EQ(Window().title, "Compare DEMO.PAS with DEMO.LVN");
    const std::vector<std::string> rows = {
        Equal("program p;"),
        Equal("begin"),
        Expected("x:=1;", '*', "   x := 1;"),
        Expected("", '>', "   y := 2;"),
        Equal("writeln(x);"),
        Expected("end.", '<', ""),
        Expected("", '\xB3', ""),  // below the last row the divider goes on
    };
    for (size_t y = 0; y < rows.size(); ++y) EXPECT_EQ(Inside(static_cast<int>(y)), rows[y]) << "row " << y;
    // Changed rows stand out in the viewer's second colour across both
    // halves and the mark; equal rows keep the first.
    app.Flush();
    const auto attr = [&](int x, int y) { return screen.At(x, y + 2).attr; };
    const uint8_t normal = attr(1, 0);
    const uint8_t marked = attr(1, 2);
    EXPECT_NE(normal, marked);
    for (int x : {1, 1 + kLeft, 2 + kLeft, kLeft + kRight}) {
        for (int y : {2, 3, 5}) EXPECT_EQ(attr(x, y), marked) << x << "," << y;
        for (int y : {0, 1, 4}) EXPECT_EQ(attr(x, y), normal) << x << "," << y;
    }
}

TEST_F(CompareTest, KeysScrollBarsAndTheWheelMoveBothHalvesTogether) {
    // The copy has two more lines at the top: row N shows source line N - 2
    // beside copy line N.
    dir.File("DEMO.PAS", Numbered(1, 60));
    dir.File("DEMO.LVN", "added\nadded\n" + Numbered(1, 60));
    Compare("DEMO.PAS");
    TCompareViewer& viewer = Window().Viewer();
    struct Step {
        const char* name;
        std::function<void()> push;
        int row;  // the top row afterwards
    };
    tv::TEvent wheel;
    wheel.what = tv::evMouseDown;
    wheel.mouse.where = {20, 10};
    wheel.mouse.wheel = tv::mwDown;
    const std::vector<Step> steps = {
        {"Down", [&] { screen.PushKey(tv::kbDown); }, 1},
        {"Down", [&] { screen.PushKey(tv::kbDown); }, 2},
        {"PgDn", [&] { screen.PushKey(tv::kbPgDn); }, 22},
        {"wheel", [&] { screen.PushEvent(wheel); }, 25},
        {"up arrow of the bar", [&] { screen.PushClick(79, 2); }, 24},
        {"Ctrl-PgDn", [&] { screen.PushKey(tv::kbCtrlPgDn); }, 62 - 21},
        {"PgUp", [&] { screen.PushKey(tv::kbPgUp); }, 62 - 41},
        {"Ctrl-PgUp", [&] { screen.PushKey(tv::kbCtrlPgUp); }, 0},
    };
    for (const Step& step : steps) {
        step.push();
        screen.PushAction([&] {
            SCOPED_TRACE(step.name);
            EXPECT_EQ(viewer.delta.y, step.row);
            const std::string left = step.row < 2 ? "" : "line " + std::to_string(step.row - 1);
            const std::string right = step.row < 2 ? "added" : "line " + std::to_string(step.row - 1);
            EXPECT_EQ(Top(), std::make_pair(left, right));
        });
    }
    RunApp();
}

TEST_F(CompareTest, SidewaysBothHalvesMoveByTheSameColumnsUntilTheLongestLineEnds) {
    const std::string longLeft(50, 'a');
    const std::string longRight = std::string(60, 'b') + "END";
    dir.File("DEMO.PAS", "x" + longLeft + "\n");
    dir.File("DEMO.LVN", "y" + longRight + "\n");
    Compare("DEMO.PAS");
    TCompareViewer& viewer = Window().Viewer();
    screen.PushKey(tv::kbRight);
    screen.PushAction(
        [&] { EXPECT_EQ(Top(), std::make_pair(longLeft.substr(0, kLeft), longRight.substr(0, kRight))); });
    screen.PushKey(tv::kbEnd);
    RunApp();
    // The right line (64 characters) ends at the edge of the narrower half.
    EXPECT_EQ(viewer.delta.x, 64 - kLeft);
    EXPECT_EQ(Top(), std::make_pair(longLeft.substr(64 - kLeft - 1), longRight.substr(64 - kLeft - 1)));
}

TEST_F(CompareTest, WhenThereIsNothingToCompareAMessageSaysWhyAndNoWindowOpens) {
    struct Case {
        const char* active;
        const char* saveExt;
        std::string message;
    };
    dir.File("DEMO.PAS", "old\n");
    dir.File("ALONE.PAS", "old\n");
    dir.File("ORPHAN.LVN", "new\n");
    dir.File("BINARY.PAS", "old\n");
    dir.File("GONE.LVN", "new\n");
    {
        std::ofstream out(dir.At("BINARY.LVN"), std::ios::binary);
        out << std::string("a\nb\0c\n", 6);
    }
    const std::vector<Case> cases = {
        {"", ".LVN", "No source window to compare."},
        {"ALONE.PAS", ".LVN", "No formatted copy ALONE.LVN to compare."},
        {"ORPHAN.LVN", ".LVN", "Source of ORPHAN.LVN must be in open window."},
        {"DEMO.PAS", " ", "Save extension must not be empty."},
        {"BINARY.PAS", ".LVN", "BINARY.LVN is not a text file: a NUL byte in line 2."},
        {"GONE.PAS", ".LVN", "Cannot open file GONE.PAS."},  // removed since its window opened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        user.asked.clear();
        options.RunSaveExt = c.saveExt;
        Compare(c.active);
        EXPECT_EQ(user.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(user.asked[0].options, mfError | mfOKButton);
        EXPECT_TRUE(CompareWindows().empty());
    }
}

// From the copy's window the comparison is of its source; asked again, the
// one window shows what the files hold now.
TEST_F(CompareTest, TheCopysWindowComparesItsSourceAndASecondCompareRefreshesTheSameWindow) {
    dir.File("OTHER.PAS", "other\n");
    dir.File("DEMO.PAS", "a\nb\n");
    dir.File("DEMO.LVN", "a\nB\n");
    Open("OTHER.PAS");
    Open("DEMO.PAS");
    Open("DEMO.LVN");
    Compare("DEMO.LVN");
    EXPECT_TRUE(user.asked.empty()) << user.Texts()[0];
    EXPECT_EQ(Window().Source(), "DEMO.PAS");
    EXPECT_EQ(RowTexts(Window().Viewer().Rows()), (std::vector<std::string>{"1 1", "2 2 changed"}));
    dir.File("DEMO.LVN", "a\nb\n");
    Open("OTHER.PAS");  // brought to the front
    Compare("DEMO.PAS");
    EXPECT_EQ(RowTexts(Window().Viewer().Rows()), (std::vector<std::string>{"1 1", "2 2"}));
    EXPECT_EQ(Desk().current, &Window());
}

// Alt-C R in the compare window replaces its source, whichever window had
// the focus before; the window then shows the source equal to its copy, or
// closes once the copy is deleted.
TEST_F(CompareTest, ReplaceFromTheWindowReplacesItsSourceAndTheWindowFollows) {
    struct Case {
        const char* name;
        std::deque<uint16_t> answers;  // copy, backup notice, delete
        bool replaced, copyKept;
    };
    const std::vector<Case> cases = {
        {"copy declined", {cmNo}, false, true},
        {"copy kept", {cmYes, cmOK, cmNo}, true, true},
        {"copy deleted", {cmYes, cmOK, cmYes}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.File("DEMO.PAS", "a\nb\n");
        dir.File("DEMO.LVN", "a\nB\n");
        std::filesystem::remove(dir.At("DEMO.$BU"));
        Open("DEMO.PAS");
        Open("DEMO.LVN");
        Compare("DEMO.LVN");
        shell.ActiveFileName = "DEMO.LVN";  // what the copy's window last set
        user.asked.clear();
        user.messageAnswers = c.answers;
        app.commands.clear();
        screen.PushCommand(cmReplaceOriginal);
        RunApp();
        EXPECT_EQ(user.Texts().at(0), "Copy \rDEMO.LVN to DEMO.PAS ?");
        // The window took the command.
        EXPECT_EQ(std::count(app.commands.begin(), app.commands.end(), cmReplaceOriginal), 0);
        EXPECT_EQ(Slurp(dir.At("DEMO.PAS")), c.replaced ? "a\nB\n" : "a\nb\n");
        EXPECT_EQ(std::filesystem::exists(dir.At("DEMO.LVN")), c.copyKept);
        if (!c.copyKept) {
            EXPECT_TRUE(CompareWindows().empty());
            continue;
        }
        EXPECT_EQ(Desk().current, &Window());
        EXPECT_EQ(RowTexts(Window().Viewer().Rows()),
                  (std::vector<std::string>{"1 1", c.replaced ? "2 2" : "2 2 changed"}));
        tv::Destroy(&Window());
    }
}

// The whole path on the desktop application: format, then Window / Compare
// from the formatted copy's window, which the format left in front.
TEST(CompareCommand, TheWindowMenuEndsWithCompareWhichComparesTheFormattedSource) {
    ScratchDir dir;
    WorkIn workIn{dir.Path()};
    ProgramFiles files{dir.At("lorven")};
    Settings settings;
    tv::HeadlessDriver screen{80, 25};
    TFormatApp app{screen, settings, files};
    std::vector<std::string> messages;
    app.SetMessageBoxHandler([&](const std::string& text, uint16_t) {
        messages.push_back(text);
        return uint16_t{cmOK};
    });
    dir.File("DEMO.PAS", "program demo;\nbegin\nwriteln(1);\nend.\n");
    app.OpenCommandLineFile({"DEMO.PAS"});
    screen.PushIdle();
    screen.PushCommand(cmFormatSource);
    screen.PushKey(tv::kbAltW);
    screen.PushAction([&] {
        app.Flush();
        bool listed = false;
        for (int y = 1; y < 12; ++y) listed = listed || screen.Row(y).find(" Compare ") != std::string::npos;
        EXPECT_TRUE(listed);
    });
    screen.PushText("m");
    screen.PushKey(tv::kbAltX);
    app.Run();
    EXPECT_TRUE(messages.empty()) << messages[0];
    auto* window = dynamic_cast<TCompareWindow*>(app.DeskTop()->current);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Source(), "DEMO.PAS");
    EXPECT_EQ(RowTexts(window->Viewer().Rows()),
              (std::vector<std::string>{"1 1 changed", "2 2 changed", "3 3 changed", "4 4 changed"}));
}

}  // namespace
}  // namespace lorven
