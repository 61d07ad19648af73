// Tests of history lists: what a list keeps, recording on confirmation,
// and the drop-down opened by Down or a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/tv_fixture.h"
#include "tv/button.h"
#include "tv/history.h"
#include "tv/input_line.h"

namespace lorven::tv::testing {
namespace {

// Tests the history store directly and then through a dialog with an input line and its drop-down
// button. The dialog tests queue keys, clicks and check actions first; ExecWithEsc then plays them
// in order, so a check sees the screen and the line as they are at that point of the script.
// Entries copies one list out, newest first, for comparison as a whole.
std::vector<std::string> Entries(const THistoryLists& lists, uint8_t id) {
    std::vector<std::string> out;
    for (int i = 0; i < lists.HistoryCount(id); ++i) out.push_back(lists.HistoryStr(id, i));
    return out;
}

TEST(HistoryListsTest, KeepNewestFirstWithoutDuplicatesEmptyTextsOrTooManyEntries) {
    THistoryLists lists;
    // List 100 goes from {a.pas} to {b.pas, a.pas}; the empty text is dropped, and the repeated
    // a.pas moves to the front instead of appearing twice. A.PAS differs in case and so counts as
    // a new entry.
    for (const char* text : {"a.pas", "b.pas", "", "a.pas", "A.PAS"}) lists.HistoryAdd(100, text);
    lists.HistoryAdd(101, "/tmp");
    EXPECT_EQ(Entries(lists, 100), (std::vector<std::string>{"A.PAS", "a.pas", "b.pas"}));
    EXPECT_EQ(Entries(lists, 101), (std::vector<std::string>{"/tmp"}));
    EXPECT_EQ(lists.HistoryCount(7), 0);
    EXPECT_EQ(lists.HistoryStr(100, 3), "");

    // One text more than fits, "0" up to kMaxEntries. The oldest, "0", drops out, which leaves "1"
    // in the last place.
    for (int i = 0; i < THistoryLists::kMaxEntries + 1; ++i) lists.HistoryAdd(102, std::to_string(i));
    EXPECT_EQ(lists.HistoryCount(102), THistoryLists::kMaxEntries);
    EXPECT_EQ(lists.HistoryStr(102, 0), std::to_string(THistoryLists::kMaxEntries));
    EXPECT_EQ(lists.HistoryStr(102, THistoryLists::kMaxEntries - 1), "1");
}

// A dialog at desktop (0, 0): an input line at (3, 2)-(30, 3) with its
// history button at (30, 2), OK and Cancel below.
class HistoryTest : public TvTest {
protected:
    TDialog* dialog = new TDialog(TRect(0, 0, 40, 16), "History");
    TInputLine* line = new TInputLine(TRect(3, 2, 30, 3), 40);
    // Must stay declared after line, whose pointer it takes, because members are initialised in
    // declaration order. 100 is the list number the tests fill and read.
    THistory* history = new THistory(TRect(30, 2, 33, 3), line, 100);

    HistoryTest() {
        dialog->Insert(line);
        dialog->Insert(history);
        dialog->Insert(new TButton(TRect(3, 12, 13, 14), "O~K~", cmOK, bfDefault));
        dialog->Insert(new TButton(TRect(15, 12, 25, 14), "Cancel", cmCancel, bfNormal));
        line->Select();
    }
    // ExecWithEsc does not delete the dialog, so a test can run it twice. This body runs before
    // the base fixture's app and screen are destroyed.
    ~HistoryTest() override { delete dialog; }

    void Type(const std::string& text) {
        screen.PushKey(kbCtrlY);
        screen.PushText(text);
    }
    THistoryLists& Lists() { return app.History(); }
};

TEST_F(HistoryTest, ConfirmingTheDialogRecordsTheLineAndCancelDoesNot) {
    Type("first.pas");
    screen.PushKey(kbEnter);
    EXPECT_EQ(ExecWithEsc(dialog), cmOK);
    Type("second.pas");
    screen.PushKey(kbEsc);
    EXPECT_EQ(ExecWithEsc(dialog), cmCancel);
    EXPECT_EQ(Entries(Lists(), 100), (std::vector<std::string>{"first.pas"}));
}

TEST_F(HistoryTest, DownOpensTheListBelowTheLineAndEnterTakesTheFocusedEntry) {
    // Added oldest first, so newest.pas ends up at index 0 and on the top row.
    for (const char* text : {"old.pas", "newer.pas", "newest.pas"}) Lists().HistoryAdd(100, text);
    line->data = "newest.pas";
    screen.PushKey(kbDown);
    screen.PushAction([&] {
        // The list's frame covers the line's row above it: entries from row 2.
        EXPECT_EQ(DeskText(4, 2, 10), "newest.pas");
        EXPECT_EQ(DeskText(4, 3, 9), "newer.pas");
        EXPECT_EQ(DeskText(4, 4, 7), "old.pas");
    });
    screen.PushKey(kbEnter);  // the focus starts on the second entry
    screen.PushAction([&] {
        EXPECT_EQ(line->data, "newer.pas");
        EXPECT_EQ(line->selEnd, 9);  // taken text is selected, so typing replaces it
    });
    // Up moves from the second entry to newest.pas, so an Esc that took the focused entry would
    // change the line and fail the next check.
    screen.PushKey(kbDown);
    screen.PushKey(kbUp);
    screen.PushKey(kbEsc);  // closes the list only
    screen.PushAction([&] { EXPECT_EQ(line->data, "newer.pas"); });
    screen.PushKey(kbEsc);
    ExecWithEsc(dialog);
    // Would be true if the script's own Esc keys had not been enough to end the dialog, for
    // instance with the list still open.
    EXPECT_FALSE(fallbackReached);
}

TEST_F(HistoryTest, AnEmptyListLeavesTheLineAsItWas) {
    line->data = "typed.pas";
    screen.PushKey(kbDown);
    screen.PushKey(kbEnter);
    screen.PushAction([&] { EXPECT_EQ(line->data, "typed.pas"); });
    screen.PushKey(kbEsc);
    ExecWithEsc(dialog);
    EXPECT_FALSE(fallbackReached);
}

TEST_F(HistoryTest, AClickOnTheButtonOpensTheListAndAClickOutsideClosesIt) {
    Lists().HistoryAdd(100, "only.pas");
    // Clicks use screen coordinates, one row below desktop ones because of the menu bar: dialog
    // row 2 is screen row 3. Column 31 lies within the button's 30 to 32.
    screen.PushClick(31, 2 + 1);
    screen.PushAction([&] { EXPECT_EQ(DeskText(4, 2, 8), "only.pas"); });
    // Screen row 20 is desktop row 19, below the dialog's 16 rows and so outside the list too.
    screen.PushClick(38, 20);
    screen.PushAction([&] { EXPECT_EQ(line->data, ""); });
    screen.PushClick(31, 2 + 1);
    screen.PushDoubleClick(5, 2 + 1);
    screen.PushAction([&] { EXPECT_EQ(line->data, "only.pas"); });
    screen.PushKey(kbEsc);
    ExecWithEsc(dialog);
    EXPECT_FALSE(fallbackReached);
}

}  // namespace
}  // namespace lorven::tv::testing
