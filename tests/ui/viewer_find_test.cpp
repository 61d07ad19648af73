// Tests of a viewer's current line on the whole desktop: Find and Find
// Again by their keys, the marked line and text, moving the line with the
// keys and the mouse, and the manual's contents lines jumping to their
// sections in the shipped manual.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/source_viewer.h"
#include "tests/ui/desktop_app.h"

namespace lorven {
namespace {

// The viewer of a window over the whole desktop: 78 by 21 cells from
// screen (1, 2).
constexpr int kViewHeight = 21;
constexpr int kViewX = 1;
constexpr int kViewY = 2;

const std::string kDemo =
    "program demo;\n"
    "begin\n"
    "  WriteLn('one');\n"
    "  x := 1;\n"
    "  writeln('two');\n"
    "end.\n";

std::string Numbered(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

class ViewerFindTest : public testing::DesktopAppTest {
protected:
    TSourceViewer& Viewer() { return Front()->Viewer(); }
    void Send(uint16_t keyCode) {
        tv::TEvent event;
        event.what = tv::evKeyDown;
        event.keyDown.keyCode = keyCode;
        app.HandleEvent(event);
    }
    // Ctrl-F, Text typed over what the box holds, Enter.
    void FindByBox(uint16_t key, const std::string& text) {
        screen.PushKey(tv::kbCtrlY);
        screen.PushText(text);
        screen.PushKey(tv::kbEnter);
        screen.PushKey(tv::kbEsc);  // fallback: ends the box if Enter did not
        Send(key);
        screen.Discard();
    }
    // The attribute of each cell of viewer row Row, as 'n' (normal) or
    // 'm' (marked) over the first Width cells.
    std::string Colours(int row, int width) {
        app.Flush();
        const uint8_t normal = Viewer().GetColor(1);
        const uint8_t marked = Viewer().GetColor(2);
        std::string colours;
        for (int x = 0; x < width; ++x) {
            const uint8_t attr = screen.At(kViewX + x, kViewY + row).attr;
            colours += attr == normal ? 'n' : attr == marked ? 'm' : '?';
        }
        return colours;
    }
    std::string ViewRow(int row) { return Row(kViewY + row).substr(kViewX, 40); }
};

TEST_F(ViewerFindTest, CtrlFFindsTheTextWithoutCaseMarksItsLineAndCtrlLFindsTheNextAndWraps) {
    dir.File("demo.pas", kDemo);
    Open("demo.pas");
    EXPECT_EQ(Colours(2, 12), "nnnnnnnnnnnn");
    std::string boxRow;
    screen.PushAction([&] { boxRow = RowWith("Text to find"); });
    FindByBox(tv::kbCtrlF, "WRITELN");
    EXPECT_FALSE(boxRow.empty());
    EXPECT_TRUE(user.asked.empty());
    EXPECT_TRUE(Viewer().LineMarked());
    EXPECT_EQ(Viewer().CurrentLine(), 2);
    // The row in the marked colour, the found text in the normal one.
    EXPECT_EQ(Colours(2, 12), "mmnnnnnnnmmm");
    EXPECT_EQ(Colours(1, 12), "nnnnnnnnnnnn");

    Send(tv::kbCtrlL);
    EXPECT_EQ(Viewer().CurrentLine(), 4);
    EXPECT_EQ(Colours(4, 12), "mmnnnnnnnmmm");
    EXPECT_EQ(Colours(2, 12), "nnnnnnnnnnnn");
    Send(tv::kbCtrlL);  // past the last one: from the top again
    EXPECT_EQ(Viewer().CurrentLine(), 2);
    EXPECT_TRUE(user.asked.empty());
}

TEST_F(ViewerFindTest, ATextFoundNowhereIsSaidOnceAndLeavesTheViewAsItWas) {
    dir.File("demo.pas", kDemo);
    Open("demo.pas");
    FindByBox(tv::kbCtrlF, "absent");
    ASSERT_EQ(user.Texts(), std::vector<std::string>{"Text not found."});
    EXPECT_EQ(user.asked[0].options, mfInformation | mfOKButton);
    EXPECT_FALSE(Viewer().LineMarked());
    for (int row = 0; row < 6; ++row) EXPECT_EQ(Colours(row, 12), "nnnnnnnnnnnn") << row;

    // A marked line stays where it was.
    FindByBox(tv::kbCtrlF, "x :=");
    Send(tv::kbCtrlL);  // found again in its own line, after the wrap
    EXPECT_EQ(Viewer().CurrentLine(), 3);
    FindByBox(tv::kbCtrlF, "absent");
    EXPECT_EQ(Viewer().CurrentLine(), 3);
    EXPECT_EQ(user.Texts().size(), 2u);
}

TEST_F(ViewerFindTest, TheBoxOffersTheLastTextAndFindAgainAsksOnlyWhileNothingWasAskedFor) {
    dir.File("demo.pas", kDemo);
    Open("demo.pas");
    screen.PushText("end.");  // Ctrl-L with nothing asked for yet opens the box
    screen.PushKey(tv::kbEnter);
    Send(tv::kbCtrlL);
    EXPECT_EQ(Viewer().CurrentLine(), 5);

    std::string offered;
    screen.PushAction([&] { offered = RowWith("end."); });
    screen.PushKey(tv::kbEnter);  // the box holds the last text: Enter looks for it again
    Send(tv::kbCtrlF);
    EXPECT_FALSE(offered.empty());
    EXPECT_EQ(Viewer().CurrentLine(), 5);

    screen.PushKey(tv::kbEsc);  // Esc: nothing is looked for
    Send(tv::kbCtrlF);
    EXPECT_EQ(Viewer().CurrentLine(), 5);
    EXPECT_TRUE(user.asked.empty());
}

TEST_F(ViewerFindTest, AFarLineComesToTheMiddleAndAMatchBeyondTheRightEdgeIntoView) {
    std::string text = Numbered(100);
    text.replace(text.find("line 60\n"), 7, "line 60" + std::string(100, ' ') + "needle");
    dir.File("far.pas", text);
    Open("far.pas");
    FindByBox(tv::kbCtrlF, "NEEDLE");
    EXPECT_EQ(Viewer().CurrentLine(), 59);
    EXPECT_EQ(Viewer().delta.y, 59 - kViewHeight / 2);
    const int end = 7 + 100 + 6;
    EXPECT_EQ(Viewer().delta.x, end - 78);  // the match at the right edge
    app.Flush();
    EXPECT_EQ(screen.Text(kViewX + 72, kViewY + kViewHeight / 2, 6), "needle");

    FindByBox(tv::kbCtrlF, "line 2");  // none from line 61 on: wraps to line 2, at the left edge
    EXPECT_EQ(Viewer().CurrentLine(), 1);
    EXPECT_EQ(Viewer().delta, (tv::TPoint{0, 0}));
}

// Until a key, a click or a find marks a line, the current line is the
// top line and the file looks as it is.
TEST_F(ViewerFindTest, TheArrowAndPageKeysMoveTheCurrentLineAndScrollOnlyToKeepItInView) {
    dir.File("many.pas", Numbered(40));
    Open("many.pas");
    TSourceViewer& viewer = Viewer();
    EXPECT_FALSE(viewer.LineMarked());
    struct Step {
        uint16_t key;
        int line;
        int top;
    };
    const Step steps[] = {
        {tv::kbDown, 1, 0},  {tv::kbUp, 0, 0},         {tv::kbUp, 0, 0},   {tv::kbPgDn, 20, 19},   {tv::kbPgDn, 39, 19},
        {tv::kbPgUp, 19, 0}, {tv::kbCtrlPgDn, 39, 19}, {tv::kbUp, 38, 19}, {tv::kbCtrlPgUp, 0, 0},
    };
    for (const Step& step : steps) {
        Send(step.key);
        EXPECT_EQ(viewer.CurrentLine(), step.line) << step.key;
        EXPECT_EQ(viewer.delta.y, step.top) << step.key;
    }
    for (int i = 0; i < kViewHeight; ++i) Send(tv::kbDown);
    EXPECT_EQ(viewer.CurrentLine(), kViewHeight);
    EXPECT_EQ(viewer.delta.y, 1);  // one line scrolled, the mark on the bottom row
    EXPECT_EQ(Colours(kViewHeight - 1, 4), "mmmm");
    EXPECT_EQ(ViewRow(kViewHeight - 1).substr(0, 7), "line 22");

    screen.PushClick(kViewX + 3, kViewY + 4);
    screen.PushIdle();
    RunApp();
    EXPECT_EQ(viewer.CurrentLine(), 5);
}

TEST_F(ViewerFindTest, AReloadKeepsTheMarkOnItsLineWithinTheNewLength) {
    dir.File("many.pas", Numbered(40));
    Open("many.pas");
    Send(tv::kbCtrlPgDn);
    ASSERT_EQ(Viewer().CurrentLine(), 39);
    dir.File("many.pas", Numbered(10));
    Open("many.pas");
    EXPECT_TRUE(Viewer().LineMarked());
    EXPECT_EQ(Viewer().CurrentLine(), 9);
    dir.File("many.pas", "");
    std::filesystem::remove(dir.At("many.pas"));
    Open("many.pas");  // vanished: no lines, nothing marked
    EXPECT_FALSE(Viewer().LineMarked());
    FindByBox(tv::kbCtrlF, "line");
    EXPECT_EQ(user.Texts(), (std::vector<std::string>{"Cannot open file many.pas.", "Text not found."}));
}

class ManualContentsTest : public ViewerFindTest {
protected:
    void SetUp() override {
        std::filesystem::copy_file(std::string(LORVEN_SOURCE_DIR) + "/doc/LORVEN.DOC", files.DocFileName());
        Send(tv::kbF1);
        ASSERT_NE(Front(), nullptr);
        ASSERT_EQ(Front()->title, files.DocFileName());
    }
    std::string Heading() {
        const std::string row = ViewRow(1);
        return row.substr(0, row.find_last_not_of(' ') + 1);
    }
    bool RuleOnTop() { return ViewRow(0).substr(0, 30) == std::string(30, '\xCD'); }
};

TEST_F(ManualContentsTest, EnterOnAContentsLineFoundOrReachedByTheArrowsJumpsToItsSection) {
    FindByBox(tv::kbCtrlF, "lorvenfmt, the");
    ASSERT_EQ(Viewer().Lines.Items[static_cast<size_t>(Viewer().CurrentLine())],
              "  16.  lorvenfmt, the batch formatter");
    Send(tv::kbEnter);
    EXPECT_TRUE(RuleOnTop());
    EXPECT_EQ(Heading(), " 16. LORVENFMT, THE BATCH FORMATTER");
    EXPECT_EQ(Viewer().CurrentLine(), Viewer().delta.y + 1);
    EXPECT_EQ(Colours(1, 4), "mmmm");
    const int heading = Viewer().CurrentLine();
    Send(tv::kbDown);
    Send(tv::kbDown);  // the text of the section: Enter does nothing there
    Send(tv::kbEnter);
    EXPECT_EQ(Viewer().CurrentLine(), heading + 2);

    Send(tv::kbCtrlPgUp);
    while (Viewer().Lines.Items[static_cast<size_t>(Viewer().CurrentLine())] != "   1.  What LORVEN does")
        Send(tv::kbDown);
    Send(tv::kbEnter);
    EXPECT_TRUE(RuleOnTop());
    EXPECT_EQ(Heading(), " 1. WHAT LORVEN DOES");
}

TEST_F(ManualContentsTest, ADoubleClickOnAContentsLineJumpsToItsSection) {
    const std::vector<std::string>& lines = Viewer().Lines.Items;
    int starting = 0;
    while (lines[static_cast<size_t>(starting)] != "   2.  Starting LORVEN") ++starting;
    ASSERT_LT(starting, kViewHeight);
    screen.PushDoubleClick(kViewX + 8, kViewY + starting);
    screen.PushIdle();
    RunApp();
    EXPECT_TRUE(RuleOnTop());
    EXPECT_EQ(Heading(), " 2. STARTING LORVEN");
}

}  // namespace
}  // namespace lorven
