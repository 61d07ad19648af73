// Tests of the desktop and its windows: tile and cascade, moving, resizing,
// zooming, closing, window order, screen resize, idle time and drawing
// outside the event loop.
#include <gtest/gtest.h>

#include "tests/ui/tv_fixture.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/static_text.h"
#include "tv/window.h"

namespace lorven::tv::testing {
namespace {

class DeskTopTest : public TvTest {
protected:
    // The window becomes the front and current one, and the desktop keeps it; the pointer returned
    // is for checks. Tile and Cascade need ofTileable, which a plain TWindow lacks here.
    TWindow* AddWindow(const TRect& r, const std::string& title, int number) {
        auto* w = new TWindow(r, title, number);
        w->options |= ofTileable;
        Desk().Insert(w);
        return w;
    }
};

TEST(TileRectsTest, ColumnsFirstPutsTwoWindowsSideBySide) {
    const TRect desk(0, 0, 80, 23);
    EXPECT_EQ(TDeskTop::TileRects(desk, 1, true), (std::vector<TRect>{desk}));
    EXPECT_EQ(TDeskTop::TileRects(desk, 2, true), (std::vector<TRect>{TRect(0, 0, 40, 23), TRect(40, 0, 80, 23)}));
    // The 23 rows do not divide evenly: the upper window gets 11 and the lower one 12.
    EXPECT_EQ(TDeskTop::TileRects(desk, 2, false), (std::vector<TRect>{TRect(0, 0, 80, 11), TRect(0, 11, 80, 23)}));
    EXPECT_EQ(TDeskTop::TileRects(desk, 3, true),
              (std::vector<TRect>{TRect(0, 0, 40, 23), TRect(40, 0, 80, 11), TRect(40, 11, 80, 23)}));
    // Four windows make two columns of two, and the last is the lower right one.
    EXPECT_EQ(TDeskTop::TileRects(desk, 4, true).back(), TRect(40, 11, 80, 23));
}

TEST_F(DeskTopTest, TileArrangesOnlyTileableWindowsAndCascadeOffsetsThem) {
    TWindow* back = AddWindow(TRect(5, 5, 30, 15), "A", 1);
    TWindow* front = AddWindow(TRect(10, 3, 50, 20), "B", 2);
    // Built without AddWindow, so it has no ofTileable and must keep its bounds through both
    // calls.
    auto* dialog = new TWindow(TRect(1, 1, 20, 8), "fixed", 0);
    Desk().Insert(dialog);
    Desk().TileColumnsFirst = true;
    Desk().Tile(Desk().GetExtent());
    // Tiles are given out from the front window backwards, so the newest window gets the first
    // rectangle.
    EXPECT_EQ(front->GetBounds(), TRect(0, 0, 40, 23));
    EXPECT_EQ(back->GetBounds(), TRect(40, 0, 80, 23));
    EXPECT_EQ(dialog->GetBounds(), TRect(1, 1, 20, 8));
    Desk().Cascade(Desk().GetExtent());
    // Cascade counts from the back: the rear window fills the desktop, and the next starts one
    // cell further right and down with the same lower right corner.
    EXPECT_EQ(front->GetBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(back->GetBounds(), TRect(0, 0, 80, 23));
}

TEST_F(DeskTopTest, TheActiveWindowHasADoubleFrameTitleNumberAndIcons) {
    AddWindow(TRect(0, 0, 30, 6), "BACK.PAS", 1);
    AddWindow(TRect(30, 0, 60, 6), "FRONT.PAS", 2);
    // The literal is split before the window number because a hex escape takes in every hex digit
    // after it: \xCD followed by 2 would be read as one longer number. The \xC9 and \xCD cells are
    // the double frame.
    EXPECT_EQ(DeskText(30, 0, 30),
              "\xC9\xCD[\xFE]\xCD\xCD\xCD\xCD FRONT.PAS \xCD\xCD\xCD"
              "2\xCD[\x18]\xCD\xBB");
    // The passive window has a single frame and no icons, but it keeps its number.
    EXPECT_EQ(DeskText(0, 0, 30),
              "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 BACK.PAS \xC4\xC4\xC4"
              "1\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(DeskText(58, 5, 2), "\xC4\xD9");  // the resize corner
    EXPECT_EQ(DeskText(28, 5, 2), "\xC4\xD9");  // a plain corner on the passive window
}

// A window 30 wide with a number has 15 cells for its title; a title that
// does not fit keeps its end behind "...", or only its end when even the
// dots do not fit.
TEST_F(DeskTopTest, ATitleTooLongForItsFrameIsCutFromTheLeft) {
    struct Case {
        int width;
        int number;
        const char* title;
        const char* shown;  // between the frame's first cell and the title
    };
    // The first title has 14 characters and fits in the 15 cells. The second has 16, so "..." and
    // its last 12 characters are shown. The last window has just 3 cells, room for "pas" but not
    // for dots and text.
    const Case cases[] = {
        {30, 2, "/src/unit1.pas", "\xCD[\xFE]\xCD /src/unit1.pas \xCD"},
        {30, 2, "/a/src/unit1.pas", "\xCD[\xFE] ...rc/unit1.pas \xCD"},
        {30, 2, "/home/user/work/caps.LVN", "\xCD[\xFE] ...ork/caps.LVN \xCD"},
        {16, 0, "/src/unit1.pas", "\xCD[\xFE] pas \xCD"},
    };
    for (const Case& c : cases) {
        TWindow* w = AddWindow(TRect(0, 0, c.width, 6), c.title, c.number);
        const std::string shown = c.shown;
        // Starts at column 1, past the corner, and compares as many cells as the case gives.
        EXPECT_EQ(DeskText(1, 0, static_cast<int>(shown.size())), shown) << c.title;
        // Taken off before the next case, so that each window is drawn alone and active.
        Desk().Remove(w);
        delete w;
    }
}

TEST_F(DeskTopTest, WindowsCastAShadowRightAndBelowThatKeepsTheCharacters) {
    AddWindow(TRect(10, 5, 30, 10), "SHADE", 1);
    // The test reads the driver's cells directly, so the drawing has to be sent there first.
    app.Flush();
    // The window covers screen columns 10 to 29 and rows 6 to 10. Its shadow is two columns wide
    // at the right, 30 and 31, from row 7 on, and one row high below, row 11, from column 12 on.
    EXPECT_EQ(screen.At(30, 7).attr, kShadowAttr);
    EXPECT_EQ(screen.At(31, 7).attr, kShadowAttr);
    // The desktop's background character stays; the shadow changes just the attribute.
    EXPECT_EQ(screen.At(30, 7).ch, 0xB1);
    EXPECT_NE(screen.At(30, 6).attr, kShadowAttr);  // the shadow starts one row down
    EXPECT_EQ(screen.At(12, 11).attr, kShadowAttr);
    EXPECT_NE(screen.At(11, 11).attr, kShadowAttr);
    EXPECT_NE(screen.At(32, 7).attr, kShadowAttr);
}

TEST_F(DeskTopTest, DraggingTheTitleMovesTheWindowButKeepsItReachable) {
    TWindow* w = AddWindow(TRect(10, 5, 40, 15), "MOVE", 1);
    screen.PushDrag(20, 6, 25, 9);  // title row is screen row 6
    // The first drag moves the origin by (5, 3) to (15, 8), so the title is now on screen row 9.
    // This one asks for 14 rows up, which would give row -6, and the window stops at 0.
    screen.PushDrag(25, 9, 25, -5);
    RunApp();
    EXPECT_EQ(w->origin, (TPoint{15, 0}));
}

TEST_F(DeskTopTest, DraggingTheLowerRightCornerResizesWithinLimits) {
    TWindow* w = AddWindow(TRect(10, 5, 40, 15), "GROW", 1);
    // The corner is at desktop (39, 14), screen (39, 15). Moving it by (10, 4) makes the window 40
    // by 14.
    screen.PushDrag(39, 15, 49, 19);
    RunApp();
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 50, 19));
    // This would leave a window 3 cells wide and 2 high, so the minimum size applies.
    screen.PushDrag(49, 19, 12, 7);
    RunApp();
    EXPECT_EQ(w->size, kMinWinSize);
}

TEST_F(DeskTopTest, CmResizeMovesWithArrowsAndResizesWithShiftArrows) {
    TWindow* w = AddWindow(TRect(10, 5, 40, 15), "KEYS", 1);
    // Two steps right and one down give (12, 6, 42, 16), and the shifted arrow moves just the
    // right edge to 43. Enter keeps this.
    screen.PushCommand(cmResize);
    screen.PushKey(kbRight);
    screen.PushKey(kbRight);
    screen.PushKey(kbDown);
    screen.PushKey(kbRight, kbShift);
    screen.PushKey(kbEnter);
    screen.PushCommand(cmResize);
    screen.PushKey(kbLeft);
    // Esc gives back the bounds from before the second cmResize, so the step to the left does not
    // count.
    screen.PushKey(kbEsc);
    RunApp();
    EXPECT_EQ(w->GetBounds(), TRect(12, 6, 43, 16));
    EXPECT_FALSE(w->GetState(sfDragging));
}

TEST_F(DeskTopTest, ZoomFillsTheDesktopAndZoomingAgainRestores) {
    TWindow* w = AddWindow(TRect(10, 5, 40, 15), "ZOOM", 1);
    // In a window 30 wide the icon takes columns 25 to 27 of the title row; 27 is its closing
    // bracket.
    screen.PushClick(10 + 27, 6);  // zoom icon
    screen.PushAction([&] { EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23)); });
    screen.PushCommand(cmZoom);
    RunApp();
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 40, 15));
}

class Counted : public TWindow {
public:
    // Counts the living windows in an int that belongs to the test, so the test can see that
    // closing a window really frees it. The int must outlive the windows.
    Counted(const TRect& r, int* alive) : TWindow(r, "C", 0), alive_(alive) { ++*alive_; }
    ~Counted() override { --*alive_; }

private:
    int* alive_;
};

TEST_F(DeskTopTest, TheCloseIconAndCmCloseFreeTheWindowAndActivateTheNext) {
    int alive = 0;
    auto* first = new Counted(TRect(0, 0, 30, 10), &alive);
    Desk().Insert(first);
    Desk().Insert(new Counted(TRect(40, 0, 70, 10), &alive));
    screen.PushClick(43, 1);  // close icon of the front window
    // Checked between the two closings, while the first window is still there and has taken over
    // the activation.
    screen.PushAction([&] {
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(Desk().current, first);
        EXPECT_TRUE(first->GetState(sfActive));
    });
    screen.PushCommand(cmClose);
    RunApp();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Desk().current, nullptr);
}

TEST_F(DeskTopTest, FreeingAnInsertedWindowTakesItOffTheDesktop) {
    TWindow* back = AddWindow(TRect(0, 0, 30, 10), "BACK", 1);
    TWindow* front = AddWindow(TRect(5, 2, 35, 12), "FRONT", 2);
    delete front;
    // The two views are the window left and one view of the desktop's own.
    EXPECT_EQ(Desk().Views().size(), 2u);
    EXPECT_EQ(Desk().current, back);
    // A double corner: the window behind was drawn again as the active one.
    EXPECT_EQ(DeskText(0, 0, 1), "\xC9");
}

TEST_F(DeskTopTest, NextAndAltDigitSelectWindows) {
    TWindow* one = AddWindow(TRect(0, 0, 30, 10), "ONE", 1);
    TWindow* two = AddWindow(TRect(5, 2, 35, 12), "TWO", 2);
    TWindow* three = AddWindow(TRect(10, 4, 40, 14), "THREE", 3);
    std::vector<TView*> seen;
    // Next brings the rearmost window to the front. From one, two, three (front last) this gives
    // one, two and three in turn, and the old order is back after the third step.
    for (int i = 0; i < 3; ++i) {
        screen.PushCommand(cmNext);
        screen.PushAction([&] { seen.push_back(Desk().current); });
    }
    screen.PushKey(kbAlt2);
    screen.PushAction([&] { seen.push_back(Desk().current); });
    RunApp();
    EXPECT_EQ(seen, (std::vector<TView*>{one, two, three, two}));
    // The last view in the list is the front one.
    EXPECT_EQ(Desk().Views().back(), two);
}

TEST_F(DeskTopTest, AClickOnABackWindowBringsItToTheFront) {
    TWindow* back = AddWindow(TRect(0, 0, 30, 10), "BACK", 1);
    AddWindow(TRect(20, 0, 50, 10), "FRONT", 2);
    // Column 5 is left of the front window, which starts at column 20, so the click reaches the
    // one behind.
    screen.PushClick(5, 5);
    RunApp();
    EXPECT_EQ(Desk().current, back);
    EXPECT_EQ(Desk().Views().back(), back);
}

TEST_F(DeskTopTest, AfterAScreenResizeBarsFollowAndWindowsStayReachable) {
    TWindow* w = AddWindow(TRect(50, 10, 80, 23), "FAR", 1);
    auto* dialog = new TDialog(TRect(60, 15, 80, 23), "D");
    Desk().Insert(dialog);
    screen.PushResize(40, 15);
    RunApp();
    // A screen of 15 rows less the menu bar and the status line leaves 13 for the desktop.
    EXPECT_EQ(Desk().GetBounds(), TRect(0, 1, 40, 14));
    EXPECT_EQ(app.MenuBar()->GetBounds(), TRect(0, 0, 40, 1));
    EXPECT_EQ(app.StatusLine()->GetBounds(), TRect(0, 14, 40, 15));
    // The casts give the list one element type, since a TWindow* and a TDialog* do not deduce to a
    // common one.
    for (TView* v : {static_cast<TView*>(w), static_cast<TView*>(dialog)}) {
        EXPECT_LE(v->origin.x + v->size.x, 40);
        EXPECT_LE(v->origin.y + v->size.y, 13);
        EXPECT_GE(v->origin.x, 0);
    }
    EXPECT_EQ(Row(14).substr(0, 11), " Alt-X Exit");
}

TEST_F(DeskTopTest, ADialogLargerThanAShrunkScreenKeepsItsSizeAndIsWholeAgainAfterwards) {
    auto* dialog = new TDialog(TRect(8, 1, 72, 21), "Big");
    Desk().Insert(dialog);
    screen.PushResize(50, 15);
    screen.PushAction([&] {
        // The dialog is larger than the 50 by 13 desktop. It is not shrunk but moved to the
        // corner, so that its title can be reached.
        EXPECT_EQ(dialog->size, (TPoint{64, 20}));
        EXPECT_EQ(dialog->origin, (TPoint{0, 0}));
    });
    screen.PushDrag(10, 1, 12, 1);  // moved by its title while the screen is small
    screen.PushResize(80, 25);
    RunApp();
    EXPECT_EQ(dialog->size, (TPoint{64, 20}));
}

TEST_F(DeskTopTest, IdleRunsWhenNoEventWaitsAndNotWhileEventsArrive) {
    screen.PushText("abc");
    RunApp();
    EXPECT_EQ(app.idles, 0);
    // The application can be run again after RunApp returns; the count is still 0 from the run
    // before.
    screen.PushIdle();
    RunApp();
    EXPECT_EQ(app.idles, 1);
}

TEST_F(DeskTopTest, ADrawAndFlushOutsideTheLoopShowsTheChangeAtOnce) {
    auto* w = new TDialog(TRect(0, 0, 20, 7), "WAIT");
    w->options |= ofCentered;
    // The complement is an int, so it is cast back to the type of flags. Without wfClose the frame
    // shows no close icon.
    w->flags &= static_cast<uint8_t>(~wfClose);
    auto* label = new TStaticText(TRect(3, 4, 15, 5), "Line# .....");
    w->Insert(label);
    Desk().Insert(w);
    app.Flush();
    const int before = screen.Flushes();
    // Setting the text draws nothing. DrawView puts the new text into the buffer, and Flush sends
    // it to the screen.
    label->text = "Line# 1";
    label->DrawView();
    app.Flush();
    EXPECT_EQ(screen.Flushes(), before + 1);
    // The dialog is centred at desktop (30, 8), and the last 1 is the menu bar's row. The blanks
    // show that the shorter text covers the old dots.
    EXPECT_EQ(screen.Text(30 + 3, 8 + 4 + 1, 12), "Line# 1     ");
    EXPECT_EQ(screen.Text(30, 9, 4), "\xC9\xCD\xCD\xCD");
    Destroy(w);
    EXPECT_EQ(Row(9).substr(30, 4), "\xB1\xB1\xB1\xB1");
}

class LineView : public TScroller {
public:
    using TScroller::TScroller;
    // Each row names its own line and column, so the text on the screen tells how far the view is
    // scrolled. The row is filled with blanks first, so that a shorter text leaves nothing of a
    // longer one.
    void Draw() override {
        for (int y = 0; y < size.y; ++y) {
            TDrawBuffer b(size.x);
            b.MoveChar(0, ' ', GetColor(1), size.x);
            b.MoveStr(0, "line " + std::to_string(delta.y + y) + " col " + std::to_string(delta.x), GetColor(1));
            WriteLine(0, y, size.x, 1, b);
        }
    }
};

TEST_F(DeskTopTest, ScrollBarsMoveTheScrollerByKeysClicksAndWheel) {
    TWindow* w = AddWindow(TRect(0, 0, 40, 12), "VIEW", 1);
    TScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
    auto* view = new LineView(TRect(1, 1, 39, 11), h, v);
    w->Insert(view);
    view->SetLimit(100, 50);
    // The view is 38 by 10, so of 50 lines the last top line is 50 - 10 = 40. A page is one row
    // less than the height.
    EXPECT_EQ(v->maxVal, 40);
    EXPECT_EQ(v->pgStep, 9);
    screen.PushKey(kbDown);
    screen.PushKey(kbPgDn);
    // One line down and then a page of 9 make 10.
    screen.PushAction([&] { EXPECT_EQ(view->delta.y, 10); });
    screen.PushClick(39, 2);  // up arrow of the vertical bar
    screen.PushAction([&] { EXPECT_EQ(view->delta.y, 9); });
    // A wheel turn is a mouse-down event with its wheel field set, here over the text and not over
    // a bar.
    TEvent wheel;
    wheel.what = evMouseDown;
    wheel.mouse.where = {10, 5};
    wheel.mouse.wheel = mwDown;
    screen.PushEvent(wheel);
    screen.PushKey(kbCtrlPgDn);
    screen.PushKey(kbEnd);
    RunApp();
    // Both ends are reached: 100 - 38 = 62 columns and 50 - 10 = 40 lines.
    EXPECT_EQ(view->delta, (TPoint{62, 40}));
    EXPECT_EQ(DeskText(1, 1, 20), "line 40 col 62      ");
    view->ScrollTo(0, 0);
    // Scrolling by code must take the bar along, not just the text.
    EXPECT_EQ(v->value, 0);
    EXPECT_EQ(DeskText(1, 1, 12), "line 0 col 0");
}

}  // namespace
}  // namespace lorven::tv::testing
