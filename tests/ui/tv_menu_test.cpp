// Tests of the menu bar and status line, by keyboard and by mouse.
#include <gtest/gtest.h>

#include "tests/ui/tv_fixture.h"

namespace lorven::tv::testing {
namespace {

// Bar items: " File " at columns 1..6, " Window " at 7..14, " Control " at 15..23.
using MenuTest = TvTest;

// Row flushes pending drawing before it reads, so no event loop has to run here. The bar's first
// item starts at column 1 with a blank of its own, hence two blanks before File.
TEST_F(MenuTest, TheBarShowsItsItemsAndTheStatusLineItsKeys) {
    EXPECT_EQ(Row(0).substr(0, 25), "  File  Window  Control  ");
    EXPECT_EQ(Row(24).substr(0, 30), " Alt-X Exit  F1 Help  F10 Menu");
}

TEST_F(MenuTest, F10ThenArrowsAndEnterChooseAnItem) {
    // F10 activates the bar on File without opening a box, so one Right reaches Window.
    screen.PushKey(kbF10);
    screen.PushKey(kbRight);
    screen.PushKey(kbDown);  // opens Window
    screen.PushKey(kbDown);  // Tile -> Next
    screen.PushKey(kbUp);    // back to Tile
    screen.PushKey(kbEnter);
    // RunApp queues Alt-X behind the script, which ends the loop. The quit command is handled
    // before the test application records anything, so it is missing from the expected list.
    RunApp();
    EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmTestTile}));
}

TEST_F(MenuTest, AltLetterOpensABoxWhoseLettersChooseItems) {
    std::string box[5];
    screen.PushKey(kbAltF);
    // The box has to be copied while it is open, since choosing an item closes it. The comparisons
    // wait until the loop has ended.
    screen.PushAction([&] {
        for (int i = 0; i < 5; ++i) box[i] = screen.Text(0, 1 + i, 20);
    });
    screen.PushText("o");
    RunApp();
    EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmTestOpen}));
    // The frame takes 17 cells; the three after it are desktop background.
    EXPECT_EQ(box[0], "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\xB1\xB1\xB1");
    EXPECT_EQ(box[1], "\xB3 Open       F3 \xB3\xB1\xB1\xB1");
    EXPECT_EQ(box[2].substr(0, 17), "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4");
    EXPECT_EQ(box[3], "\xB3 Exit    Alt-X \xB3\xB1\xB1\xB1");
}

// The File box spans columns 0..16 and rows 1..5 of the screen.
TEST_F(MenuTest, AnOpenBoxCastsTheShadowOfWindowsThatGoesWithIt) {
    // The points are sorted by the attribute found on screen, so a wrong one lands in the other
    // list and both comparisons fail. The shadow is the box moved two columns right and one row
    // down, columns 2 to 18 and rows 2 to 6, where the box itself does not cover it. The plain
    // points lie just outside that area, or inside the box as (16, 5) does.
    std::vector<TPoint> shaded, plain;
    screen.PushKey(kbAltF);
    screen.PushAction([&] {
        for (TPoint p : {TPoint{17, 2}, TPoint{18, 6}, TPoint{2, 6}, TPoint{10, 6}})
            (screen.At(p.x, p.y).attr == kShadowAttr ? shaded : plain).push_back(p);
        for (TPoint p : {TPoint{17, 1}, TPoint{19, 3}, TPoint{1, 6}, TPoint{16, 5}})
            (screen.At(p.x, p.y).attr == kShadowAttr ? shaded : plain).push_back(p);
    });
    screen.PushKey(kbEsc);
    screen.PushKey(kbEsc);
    screen.PushAction([&] {
        app.Flush();
        // The impossible point (-1, -1) marks a shadow that outlived its box and makes the later
        // comparison fail.
        if (screen.At(17, 2).attr == kShadowAttr) shaded.push_back({-1, -1});
    });
    RunApp();
    EXPECT_EQ(shaded, (std::vector<TPoint>{{17, 2}, {18, 6}, {2, 6}, {10, 6}}));
    EXPECT_EQ(plain, (std::vector<TPoint>{{17, 1}, {19, 3}, {1, 6}, {16, 5}}));
}

TEST_F(MenuTest, EscClosesTheBoxAndThenTheMenuWithoutACommand) {
    screen.PushKey(kbAltW);
    screen.PushKey(kbEsc);
    // Closing the box leaves the bar active on Window, index 1. After the second Esc, -1 means
    // that no item is current.
    screen.PushAction([&] { EXPECT_EQ(MenuBar()->Current(), 1); });
    screen.PushKey(kbEsc);
    screen.PushAction([&] { EXPECT_EQ(MenuBar()->Current(), -1); });
    RunApp();
    EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, LeftAndRightMoveBetweenOpenBoxes) {
    screen.PushKey(kbAltF);
    screen.PushKey(kbLeft);  // wraps to Control
    // No Down is needed: moving sideways from an open box opens the next one with its first item
    // current.
    screen.PushKey(kbEnter);
    RunApp();
    EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmTestOptions}));
}

TEST_F(MenuTest, ClickingABarItemAndThenABoxItemChoosesIt) {
    screen.PushClick(9, 0);   // Window
    screen.PushClick(8, 2);   // its box spans columns 6..19; row 2 is Tile
    screen.PushClick(17, 0);  // Control
    // With Control open, moving to Options and releasing there chooses it without another press.
    screen.PushMouse(evMouseMove, 18, 2);
    screen.PushMouse(evMouseUp, 18, 2);
    RunApp();
    EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmTestTile, cmTestOptions}));
}

TEST_F(MenuTest, AClickOutsideTheMenuClosesIt) {
    screen.PushClick(2, 0);
    screen.PushClick(60, 12);
    screen.PushAction([&] { EXPECT_EQ(MenuBar()->Current(), -1); });
    RunApp();
    EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, ItemKeyCodesAreHotKeysOnlyWhileNoDialogRuns) {
    screen.PushKey(kbF3);
    RunApp();
    EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmTestOpen}));

    // Cleared so that the second half can show that nothing new was recorded.
    app.commands.clear();
    auto* dialog = new TDialog(TRect(0, 0, 30, 8), "Box");
    screen.PushKey(kbF3);
    screen.PushKey(kbF10);
    ExecWithEsc(dialog);
    // Neither F3 nor F10 ends the dialog and the script has no Esc of its own, so the fallback
    // must be what closed it.
    EXPECT_TRUE(fallbackReached);
    EXPECT_TRUE(app.commands.empty());
    EXPECT_EQ(MenuBar()->Current(), -1);
    delete dialog;
}

TEST_F(MenuTest, StatusLineItemsAnswerToKeysAndClicks) {
    screen.PushKey(kbF1);
    screen.PushClick(14, 24);  // " F1 Help " spans columns 12..20
    screen.PushClick(40, 24);  // nothing there
    RunApp();
    EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmTestAbout, cmTestAbout}));
}

TEST_F(MenuTest, F10OnTheStatusLineActivatesTheMenuBar) {
    // Column 25 is inside the item's 21 to 30. Its cmMenu activates the bar as the key does, so
    // Down opens File and Enter takes Open.
    screen.PushClick(25, 24);  // " F10 Menu "
    screen.PushKey(kbDown);
    screen.PushKey(kbEnter);
    RunApp();
    EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmTestOpen}));
}

}  // namespace
}  // namespace lorven::tv::testing
