// The desktop on screens smaller than 80 by 25: the free-memory figure
// gives way to the status line's items, and the settings dialogs, taller
// or wider than the desktop, open with their top-left corner in view and
// can be moved, by the mouse and by keys, until every button is clicked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_commands.h"
#include "app/format_app.h"
#include "app/free_memory_view.h"
#include "tests/ui/scratch_dir.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/driver/headless_driver.h"

namespace lorven {
namespace {

using namespace tv;
using tv::testing::ScratchDir;

// The status line's items, columns 0 to 46.
const std::string kStatusItems = " Alt-X Exit  Alt-F3 Close  F1 Manual  F10 Menu ";

struct SmallScreen {
    ScratchDir dir;
    ProgramFiles files{dir.At("lorven")};
    Settings settings;
    HeadlessDriver screen;
    TFormatApp app;

    SmallScreen(int width, int height) : screen(width, height), app(screen, settings, files) {}

    std::string Row(int y) {
        app.Flush();
        return screen.Row(y);
    }
    bool FigureShown() const { return app.MemoryView->GetState(sfVisible); }
    void RunApp() {
        screen.PushKey(kbAltX);
        app.Run();
    }
};

// The figure takes the nine columns before the last one: it fits from a
// width of 57 on.
TEST(SmallScreenTest, TheMemoryFigureShowsOnlyWhereItLeavesTheStatusItemsWhole) {
    const struct {
        int width;
        bool shown;
    } cases[] = {{80, true}, {57, true}, {56, false}, {50, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        SmallScreen s(c.width, 15);
        EXPECT_EQ(s.FigureShown(), c.shown);
        const std::string row = s.Row(14);
        EXPECT_EQ(row.substr(0, 47), kStatusItems);
        EXPECT_EQ(row.substr(47).find_first_not_of(' ') != std::string::npos, c.shown);
    }
}

TEST(SmallScreenTest, TheMemoryFigureFollowsResizes) {
    SmallScreen s(80, 25);
    std::vector<bool> shown;
    std::string narrowRow;
    s.screen.PushResize(50, 15);
    s.screen.PushAction([&] {
        shown.push_back(s.FigureShown());
        narrowRow = s.screen.Row(14);
    });
    s.screen.PushResize(80, 25);
    s.screen.PushAction([&] { shown.push_back(s.FigureShown()); });
    s.RunApp();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(narrowRow, kStatusItems + "   ");
}

// At 50 by 15 the desktop has 13 rows, screen rows 1 to 13.
struct DialogCase {
    const char* name;
    uint16_t command;
    TPoint origin;             // where it opens on the desktop
    std::vector<int> buttons;  // the columns of Ok and Cancel in the dialog
    int buttonRow;             // their row in the dialog
};

const DialogCase kDialogs[] = {
    {"Options", cmOptions, {5, 0}, {15, 28}, 15},
    {"Capitalization Rules", cmCapitalizationRules, {10, 0}, {15, 28}, 10},
    {"Punctuation", cmPunctuation, {3, 0}, {19, 30}, 15},
};

enum class Move { byMouse, byKeys };

// Each button of each dialog, brought into view by dragging the dialog by
// its left edge or by Ctrl-F5 and arrows, and then clicked: Ok saves the
// settings file, Cancel does not, and either ends the dialog.
TEST(SmallScreenTest, EverySettingsButtonCanBeBroughtIntoViewAndClicked) {
    constexpr int kDeskRows = 13;
    for (const DialogCase& c : kDialogs) {
        for (Move move : {Move::byMouse, Move::byKeys}) {
            for (size_t b = 0; b < c.buttons.size(); ++b) {
                SCOPED_TRACE(std::string(c.name) + (move == Move::byMouse ? " by mouse" : " by keys") +
                             (b == 0 ? ", Ok" : ", Cancel"));
                SmallScreen s(50, 15);
                TPoint opened{-1, -1};
                bool stillOpen = false;
                auto running = [&] { return dynamic_cast<TDialog*>(s.app.DeskTop()->current); };
                s.screen.PushCommand(c.command);
                s.screen.PushAction([&] {
                    if (running() != nullptr) opened = running()->origin;
                });
                // Rows the dialog must go up so that the buttons' two rows show.
                const int up = std::max(0, c.origin.y + c.buttonRow + 2 - kDeskRows);
                if (up > 0 && move == Move::byMouse) {
                    const int edgeRow = kDeskRows;  // the desktop's last row, on the screen
                    s.screen.PushDrag(c.origin.x, edgeRow, c.origin.x, edgeRow - up);
                } else if (up > 0) {
                    s.screen.PushKey(kbCtrlF5);
                    for (int i = 0; i < up; ++i) s.screen.PushKey(kbUp);
                    s.screen.PushKey(kbEnter);
                }
                s.screen.PushClick(c.origin.x + c.buttons[b] + 2, 1 + c.origin.y - up + c.buttonRow);
                s.screen.PushAction([&] { stillOpen = running() != nullptr; });
                s.screen.PushKey(kbEsc);  // the fallback, should the click have missed
                s.RunApp();
                EXPECT_EQ(opened, c.origin);
                EXPECT_FALSE(stillOpen);
                EXPECT_EQ(std::filesystem::exists(s.files.IniFileName()), b == 0);
            }
        }
    }
}

// A window moved by keys goes no higher than its bottom row on the
// desktop's last row, and Esc puts it back.
TEST(SmallScreenTest, AMoveByKeysStopsWithTheBottomRowInViewAndEscUndoesIt) {
    SmallScreen s(50, 15);
    std::vector<int> rows;
    auto origin = [&] {
        const TView* dialog = s.app.DeskTop()->current;
        return dialog != nullptr ? dialog->origin.y : -99;
    };
    s.screen.PushCommand(cmOptions);
    s.screen.PushKey(kbCtrlF5);
    for (int i = 0; i < 8; ++i) s.screen.PushKey(kbUp);
    s.screen.PushAction([&] { rows.push_back(origin()); });
    s.screen.PushKey(kbEsc);
    s.screen.PushAction([&] { rows.push_back(origin()); });
    s.screen.PushKey(kbEsc);
    s.RunApp();
    EXPECT_EQ(rows, (std::vector<int>{13 - 18, 0}));
}

}  // namespace
}  // namespace lorven
