// Tests of the controls' keys and clicks: buttons, check boxes, radio
// buttons, input lines and labels.
#include <gtest/gtest.h>

#include "tests/ui/tv_fixture.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"

namespace lorven::tv::testing {
namespace {

// A dialog at desktop (0, 0): screen column x, row y + 1 for dialog (x, y).
class ControlsTest : public TvTest {
protected:
    // The tests insert controls and do not delete them; deleting the dialog ends their life too.
    TDialog* dialog = new TDialog(TRect(0, 0, 44, 18), "Controls");
    ~ControlsTest() override { delete dialog; }

    // Gives the command that ended the dialog. A test that queues no closing event still comes
    // back, with cmCancel.
    uint16_t Run() { return ExecWithEsc(dialog); }
    // Adds the one row that the menu bar takes above the desktop, so callers pass dialog
    // coordinates.
    void Click(int x, int y) { screen.PushClick(x, y + 1); }
};

TEST_F(ControlsTest, ButtonsArePressedBySpaceAltHotKeyAndClick) {
    auto* apply = new TButton(TRect(2, 2, 12, 4), "~A~pply", cmYes, bfNormal);
    dialog->Insert(apply);
    dialog->Insert(new TButton(TRect(14, 2, 24, 4), "Cancel", cmCancel, bfNormal));
    // The focus would otherwise stay on Cancel, the control inserted last, and Space would press
    // that.
    dialog->SetCurrent(apply);
    screen.PushKey(kbSpace);
    EXPECT_EQ(Run(), cmYes);
    screen.PushKey(kbAltA);
    EXPECT_EQ(Run(), cmYes);
    Click(5, 2);
    EXPECT_EQ(Run(), cmYes);
    // Shows that the runs ended through their own key or click and not through the fallback that
    // closes a dialog left without events.
    EXPECT_FALSE(fallbackReached);
}

TEST_F(ControlsTest, AButtonReleasedOutsideItsFaceIsNotPressed) {
    dialog->Insert(new TButton(TRect(2, 2, 12, 4), "~A~pply", cmYes, bfNormal));
    // These are screen coordinates: (5, 3) is dialog (5, 2), on the button. The release at (30,
    // 10) is far off it, so no cmYes is sent.
    screen.PushMouse(evMouseDown, 5, 3);
    screen.PushMouse(evMouseMove, 30, 10);
    screen.PushMouse(evMouseUp, 30, 10);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ControlsTest, CheckBoxesToggleBitsBySpaceClickAndHotKey) {
    auto* boxes = new TCheckBoxes(TRect(3, 3, 18, 6), {"~S~pacing", "~C~apitals", "~B~reak"});
    dialog->Insert(boxes);
    screen.PushKey(kbSpace);  // bit 0 on
    screen.PushKey(kbDown);
    screen.PushKey(kbDown);
    screen.PushKey(kbSpace);         // bit 2 on
    screen.PushKey(kbAltC);          // bit 1 on
    screen.PushClick(3 + 2, 3 + 1);  // bit 0 off again
    std::string rows[3];
    // The rows are read while the dialog still runs, because it is off the desktop once Run
    // returns.
    screen.PushAction([&] {
        for (int i = 0; i < 3; ++i) rows[i] = screen.Text(3, 4 + i, 15);
    });
    Run();
    // The value goes 1, 5, 7 and, after the click, 6: bits 1 and 2 are left.
    EXPECT_EQ(boxes->value, 0x6u);
    EXPECT_EQ(rows[0], " [ ] Spacing   ");
    EXPECT_EQ(rows[1], " [X] Capitals  ");
    EXPECT_EQ(rows[2], " [X] Break     ");
}

TEST_F(ControlsTest, RadioButtonsChooseTheItemTheArrowsMoveTo) {
    auto* radios = new TRadioButtons(TRect(3, 3, 15, 7), {"~U~pper", "~L~ower", "~C~ap", "~I~gnore"});
    dialog->Insert(radios);
    screen.PushKey(kbDown);
    screen.PushKey(kbDown);
    screen.PushAction([&] { EXPECT_EQ(radios->value, 2u); });
    // From item 2 the three steps up give 1, 0 and then 3. The value follows each arrow without
    // Space.
    screen.PushKey(kbUp);
    screen.PushKey(kbUp);
    screen.PushKey(kbUp);  // wraps to the last item
    screen.PushAction([&] {
        EXPECT_EQ(radios->value, 3u);
        EXPECT_EQ(screen.Text(3, 7, 12), " (\x07) Ignore ");
    });
    // Here 3 + 1 is the row of the second item, since Click adds the menu bar's row itself.
    Click(3 + 6, 3 + 1);
    Run();
    EXPECT_EQ(radios->value, 1u);
}

TEST_F(ControlsTest, ClustersOfSeveralColumnsMoveSideways) {
    // Two rows for four items, so they fill the first column and then the second: "=" and "<" are
    // bits 0 and 1, ">" and "<>" bits 2 and 3. Right therefore goes from item 0 to item 2.
    auto* boxes = new TCheckBoxes(TRect(6, 3, 30, 5), {"=", "<", ">", "<>"});
    dialog->Insert(boxes);
    screen.PushKey(kbRight);
    screen.PushKey(kbSpace);  // ">" in the second column
    screen.PushKey(kbDown);
    screen.PushKey(kbSpace);  // "<>"
    screen.PushKey(kbLeft);
    screen.PushKey(kbSpace);  // "<"
    std::string rows[2];
    screen.PushAction([&] {
        rows[0] = screen.Text(6, 4, 14);
        rows[1] = screen.Text(6, 5, 14);
    });
    Run();
    // Bits 2, 3 and 1 in the order they were set: 4 + 8 + 2 = 14.
    EXPECT_EQ(boxes->value, 0xEu);
    EXPECT_EQ(rows[0], " [ ] =  [X] > ");
    EXPECT_EQ(rows[1], " [X] <  [X] <>");
}

TEST_F(ControlsTest, AHotKeyGoesToTheFocusedClusterBeforeOthersWithTheSameLetter) {
    auto* first = new TRadioButtons(TRect(3, 3, 15, 7), {"~U~pper", "~L~ower", "~C~ap", "~I~gnore"});
    auto* second = new TRadioButtons(TRect(22, 3, 34, 7), {"~U~pper", "~L~ower", "~C~ap", "~I~gnore"});
    dialog->Insert(first);
    dialog->Insert(second);
    // The second cluster has the focus, being inserted last, so it takes the key although the
    // first one has the same letter.
    screen.PushKey(kbAltI);
    Run();
    EXPECT_EQ(second->value, 3u);
    EXPECT_EQ(first->value, 0u);
    // With no control focused the key goes to the first cluster in insertion order, which also
    // gets the focus.
    dialog->SetCurrent(nullptr);
    screen.PushKey(kbAltC);
    Run();
    EXPECT_EQ(first->value, 2u);
    EXPECT_EQ(dialog->current, first);
}

TEST_F(ControlsTest, TypingIntoAnInputLineReplacesTheTextSelectedOnEntry) {
    auto* line = new TInputLine(TRect(3, 2, 20, 3), 10);
    auto* other = new TButton(TRect(3, 5, 13, 7), "O~K~", cmOK, bfDefault);
    dialog->Insert(line);
    dialog->Insert(other);
    // The image of a line with a limit of 10 is 11 bytes: the length, then the characters filled
    // up with zeros.
    const uint8_t data[] = {3, 'o', 'l', 'd', 0, 0, 0, 0, 0, 0, 0};
    line->SetData(data);
    screen.PushKey(kbTab);  // from the button to the line: all selected
    screen.PushText("new");
    Run();
    EXPECT_EQ(line->data, "new");
}

TEST_F(ControlsTest, InputLineEditingKeys) {
    struct Case {
        const char* start;
        std::vector<uint16_t> keys;
        const char* expected;
    };
    // The lines have a limit of 6 and start fully selected. So Back alone empties the text, Home
    // or End drops the selection first, and of "fgh" typed after "abcde" just the "f" fits.
    const std::vector<Case> cases = {
        {"abc", {kbEnd, 'd'}, "abcd"},
        {"abc", {kbHome, 'x'}, "xabc"},
        {"abc", {kbEnd, kbLeft, kbBack}, "ac"},
        {"abc", {kbHome, kbDel}, "bc"},
        {"abc", {kbBack}, ""},
        {"abc", {kbHome, kbIns, 'X', 'Y'}, "XYc"},
        {"abc", {kbCtrlY, 'q'}, "q"},
        {"abcde", {kbEnd, 'f', 'g', 'h'}, "abcdef"},
    };
    for (const Case& c : cases) {
        // A new dialog and line for each case, so that no text, cursor position or selection
        // reaches the next one.
        TDialog* d = new TDialog(TRect(0, 0, 30, 6), "Edit");
        auto* line = new TInputLine(TRect(2, 2, 20, 3), 6);
        d->Insert(line);
        // The text is set directly, so the selection that entering the line would make is made by
        // hand.
        line->data = c.start;
        line->SelectAll(true);
        for (uint16_t k : c.keys) screen.PushKey(k);
        ExecWithEsc(d);
        EXPECT_EQ(line->data, c.expected) << "start: " << c.start << ", keys: " << c.keys.size();
        delete d;
    }
}

TEST_F(ControlsTest, LongTextScrollsWithArrowMarks) {
    auto* line = new TInputLine(TRect(3, 2, 11, 3), 30);
    dialog->Insert(line);
    std::string atEnd, atHome;
    screen.PushText("abcdefghijklmnop");
    screen.PushAction([&] { atEnd = screen.Text(3, 3, 8); });
    screen.PushKey(kbHome);
    screen.PushAction([&] { atHome = screen.Text(3, 3, 8); });
    Run();
    // The line is 8 cells wide and keeps its first and last cell for the arrow marks, which leaves
    // 6 for text. At the end of the 16 letters these are "klmnop".
    EXPECT_EQ(atEnd, "\x11klmnop ");
    EXPECT_EQ(atHome, " abcdef\x10");
    // Column 3 holds the mark cell, so the first character is at column 4.
    EXPECT_EQ(screen.CursorPos(), (TPoint{4, 3}));
}

TEST_F(ControlsTest, ALinkedLabelSelectsItsControlByHotKeyAndClick) {
    auto* line = new TInputLine(TRect(10, 2, 20, 3), 5);
    auto* boxes = new TCheckBoxes(TRect(3, 5, 18, 6), {"~Q~uiet"});
    dialog->Insert(line);
    dialog->Insert(new TLabel(TRect(2, 2, 9, 3), "~N~ame", line));
    dialog->Insert(boxes);
    dialog->Insert(new TLabel(TRect(2, 8, 9, 9), "Plain", nullptr));
    screen.PushKey(kbAltN);
    screen.PushAction([&] { EXPECT_EQ(dialog->current, line); });
    // Tab passes over the label inserted between the line and the boxes, as labels do not take the
    // focus.
    screen.PushKey(kbTab);
    screen.PushAction([&] { EXPECT_EQ(dialog->current, boxes); });
    Click(3, 2);
    screen.PushAction([&] { EXPECT_EQ(dialog->current, line); });
    Click(3, 8);  // a label without a link selects nothing
    Run();
    EXPECT_EQ(dialog->current, line);
}

}  // namespace
}  // namespace lorven::tv::testing
