// Tests of lists in columns: what each cell shows, the keys and clicks that
// move the focus, and the scroll bar kept in step.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/tv_fixture.h"
#include "tv/list_viewer.h"
#include "tv/scroll_bar.h"

namespace lorven::tv::testing {
namespace {

class NumberList : public TListViewer {
public:
    using TListViewer::TListViewer;
    std::string GetText(int item, int maxLen) const override {
        return ("item" + std::to_string(item)).substr(0, static_cast<size_t>(maxLen));
    }
};

// A dialog at desktop (0, 0) with a list of two columns of 4 rows at (2, 2),
// 20 cells wide (columns of 11 cells), and a horizontal bar below it.
class ListViewerTest : public TvTest {
protected:
    TDialog* dialog = new TDialog(TRect(0, 0, 30, 10), "List");
    TScrollBar* bar = new TScrollBar(TRect(2, 6, 22, 7));
    NumberList* list = new NumberList(TRect(2, 2, 22, 6), 2, bar, nullptr);
    int selected = -1;

    ListViewerTest() {
        dialog->Insert(bar);
        dialog->Insert(list);
        list->SetRange(30);
    }
    ~ListViewerTest() override { delete dialog; }

    // Screen text of the list's row y.
    std::string ListRow(int y) { return DeskText(2, 2 + y, 20); }
    void Click(int x, int y) { screen.PushClick(2 + x, 2 + y + 1); }
};

TEST_F(ListViewerTest, ItemsRunDownEachColumnWithADividerAfterIt) {
    screen.PushAction([&] {
        EXPECT_EQ(ListRow(0), " item0    \xB3 item4   ");
        EXPECT_EQ(ListRow(3), " item3    \xB3 item7   ");
    });
    ExecWithEsc(dialog);
}

TEST_F(ListViewerTest, KeysMoveTheFocusAndScrollByColumns) {
    struct Case {
        std::vector<uint16_t> keys;
        int focused;
        int topItem;
    };
    const Case cases[] = {
        {{kbDown, kbDown}, 2, 0},
        {{kbRight}, 4, 0},
        {{kbRight, kbRight}, 8, 4},  // the next column scrolls in
        {{kbPgDn}, 8, 4},            // a page is both columns
        {{kbEnd}, 29, 24},
        {{kbEnd, kbHome}, 0, 0},
        {{kbUp}, 0, 0},                      // stops at the first item
        {{kbEnd, kbDown, kbRight}, 29, 24},  // and at the last
        {{kbEnd, kbLeft, kbLeft, kbLeft}, 17, 16},
    };
    for (const Case& c : cases) {
        list->FocusItemNum(0);
        for (uint16_t key : c.keys) screen.PushKey(key);
        ExecWithEsc(dialog);
        EXPECT_EQ(list->focused, c.focused) << "after " << c.keys.size() << " keys ending " << c.keys.back();
        EXPECT_EQ(list->topItem, c.topItem) << "after " << c.keys.size() << " keys ending " << c.keys.back();
        EXPECT_EQ(bar->value, list->focused);
    }
}

TEST_F(ListViewerTest, AClickFocusesADoubleClickOrSpaceSelectsAndTheWheelMovesAColumn) {
    struct Selector : TView {
        int* seen;
        TListViewer* from;
        Selector(int* s, TListViewer* l) : TView(TRect(0, 0, 0, 0)), seen(s), from(l) { eventMask = evBroadcast; }
        void HandleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmListItemSelected && e.message.infoPtr == from) {
                *seen = from->focused;
            }
        }
    };
    dialog->Insert(new Selector(&selected, list));
    Click(13, 1);  // second column, second row
    screen.PushAction([&] { EXPECT_EQ(list->focused, 5); });
    screen.PushDoubleClick(2 + 1, 2 + 2 + 1);
    screen.PushAction([&] { EXPECT_EQ(selected, 2); });
    TEvent wheel;
    wheel.what = evMouseDown;
    wheel.mouse.where = {3, 4};
    wheel.mouse.wheel = mwDown;
    screen.PushEvent(wheel);
    screen.PushAction([&] { EXPECT_EQ(list->focused, 6); });
    screen.PushKey(kbSpace);
    ExecWithEsc(dialog);
    EXPECT_EQ(selected, 6);
}

TEST_F(ListViewerTest, MovingTheScrollBarMovesTheFocus) {
    bar->SetValue(13);
    EXPECT_EQ(list->focused, 13);
    EXPECT_EQ(list->topItem, 8);
}

TEST_F(ListViewerTest, AnEmptyListSaysSoAndKeepsNoFocus) {
    list->SetRange(0);
    screen.PushKey(kbDown);
    screen.PushAction([&] { EXPECT_EQ(ListRow(0), " <empty>  \xB3         "); });
    ExecWithEsc(dialog);
    EXPECT_EQ(list->focused, 0);
}

}  // namespace
}  // namespace lorven::tv::testing
