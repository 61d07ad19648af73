// Tests of Window / List (Alt-0) and Window / Close All on the whole
// desktop: what the list shows, choosing by Enter, double click and Esc,
// and closing windows that agree, vanished files included.
#include "app/window_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_commands.h"
#include "tests/ui/desktop_app.h"
#include "tv/window.h"

namespace lorven {
namespace {

// A window that refuses to close, as one with unsaved work would.
class TStubbornWindow : public tv::TWindow {
public:
    explicit TStubbornWindow(const tv::TRect& bounds) : tv::TWindow(bounds, "stubborn", 9) {}
    bool Valid(uint16_t command) override { return command != cmClose; }
};

class WindowListTest : public testing::DesktopAppTest {
protected:
    // a.pas, b.pas and c.pas in windows 1, 2 and 3, c.pas in front.
    void OpenThree() {
        for (const char* name : {"a.pas", "b.pas", "c.pas"}) {
            dir.File(name, std::string(name) + "\n");
            Open(name);
        }
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (TSourceWindow* w : Windows()) titles.push_back(w->title);
        return titles;
    }
    // The rows of the list while it is shown: the text after its left edge.
    std::vector<std::string> listRows;
    void ReadListRows() {
        listRows.clear();
        const std::string top = RowWith(" Windows ");
        for (int y = 0; y < screen.Height(); ++y) {
            const std::string row = Row(y);
            for (const char* title : {"a.pas", "b.pas", "c.pas", "stubborn"})
                if (!top.empty() && row.find(std::string("  ") + title) != std::string::npos) {
                    const size_t from = row.find_first_not_of(' ', row.find('\xBA') + 1);
                    listRows.push_back(row.substr(from, row.find(title) + std::string(title).size() - from));
                }
        }
    }
};

TEST_F(WindowListTest, AltZeroListsTheWindowsFrontToBackAndEnterBringsTheChosenOneToTheFront) {
    OpenThree();
    screen.PushKey(tv::kbAlt0);
    screen.PushAction([&] { ReadListRows(); });
    screen.PushKey(tv::kbDown);
    screen.PushKey(tv::kbDown);
    screen.PushKey(tv::kbEnter);
    RunApp();
    EXPECT_EQ(listRows, (std::vector<std::string>{"3  c.pas", "2  b.pas", "1  a.pas"}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"b.pas", "c.pas", "a.pas"}));
    EXPECT_TRUE(Front()->GetState(tv::sfSelected));
    EXPECT_EQ(app.Shell().ActiveFileName, "a.pas");
    EXPECT_EQ(RowWith(" Windows "), "");
}

TEST_F(WindowListTest, TheFocusedWindowIsChosenFirstAndEscOrCancelLeaveTheDesktopAsItWas) {
    OpenThree();
    Windows()[1]->Select();  // b.pas to the front
    for (uint16_t leave : {tv::kbEsc, tv::kbTab}) {
        screen.PushKey(tv::kbAlt0);
        screen.PushAction([&] { ReadListRows(); });
        screen.PushKey(tv::kbDown);
        screen.PushKey(leave);
        if (leave == tv::kbTab) {  // Tab Tab to Cancel, then Enter presses it
            screen.PushKey(tv::kbTab);
            screen.PushKey(tv::kbEnter);
        }
        RunApp();
        EXPECT_EQ(listRows.front(), "2  b.pas");
        EXPECT_EQ(Titles(), (std::vector<std::string>{"a.pas", "c.pas", "b.pas"}));
    }
}

TEST_F(WindowListTest, TheMenuItemOpensTheListAndADoubleClickChooses) {
    OpenThree();
    std::string shown;
    int rowOfA = -1;
    int column = -1;
    screen.PushKey(tv::kbAlt0);  // where a.pas stands in the list
    screen.PushAction([&] {
        for (int y = 0; y < screen.Height(); ++y) {
            if (Row(y).find("1  a.pas") == std::string::npos) continue;
            rowOfA = y;
            column = static_cast<int>(Row(y).find("a.pas"));
        }
    });
    RunApp();
    ASSERT_GE(rowOfA, 0);

    screen.PushKey(tv::kbAltW);
    screen.PushKey('l');
    screen.PushAction([&] { shown = Row(rowOfA); });
    screen.PushDoubleClick(column, rowOfA);
    RunApp();
    EXPECT_NE(shown.find("1  a.pas"), std::string::npos) << shown;
    EXPECT_EQ(Front()->title, "a.pas");
}

TEST_F(WindowListTest, CloseAllClosesEveryWindowThatAgreesAVanishedFileIncluded) {
    OpenThree();
    std::filesystem::remove(dir.At("b.pas"));
    Open("b.pas");  // read again: now it shows nothing
    ASSERT_EQ(user.Texts(), std::vector<std::string>{"Cannot open file b.pas."});
    auto* stubborn = new TStubbornWindow(tv::TRect(5, 5, 40, 15));
    Desk().Insert(stubborn);
    Desk().Insert(new tv::TWindow(tv::TRect(10, 5, 40, 15), "plain", 10));

    screen.PushKey(tv::kbAltW);
    screen.PushKey('o');
    RunApp();
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(DesktopWindows(Desk()), std::vector<tv::TWindow*>{stubborn});
    EXPECT_EQ(app.Shell().ActiveFileName, "");

    CloseAllWindows(Desk());  // nothing left that would close
    EXPECT_EQ(DesktopWindows(Desk()), std::vector<tv::TWindow*>{stubborn});
}

TEST_F(WindowListTest, AnEmptyDesktopListsNothingAndChoosesNothing) {
    screen.PushKey(tv::kbAlt0);
    screen.PushAction([&] { EXPECT_NE(RowWith("<empty>"), ""); });
    screen.PushKey(tv::kbEnter);
    RunApp();
    EXPECT_TRUE(DesktopWindows(Desk()).empty());
}

}  // namespace
}  // namespace lorven
