// Tests of dialogs: focus order, modal results, default button, data
// transfer as one byte image, Message and ValidView.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/tv_fixture.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"
#include "tv/range_validator.h"

namespace lorven::tv::testing {
namespace {

using DialogTest = TvTest;

// The input box's layout: input line, label, OK (default), Cancel.
struct InputBox {
    // The box sits at desktop (10, 7), so its (0, 0) is screen (10, 8). The members are built
    // before the constructor body inserts them.
    TDialog* dialog = new TDialog(TRect(10, 7, 70, 15), "Capitalize");
    TInputLine* line = new TInputLine(TRect(9, 2, 57, 3), 5);
    TButton* ok = new TButton(TRect(36, 4, 46, 6), "O~K~", cmOK, bfDefault);
    TButton* cancel = new TButton(TRect(48, 4, 58, 6), "Cancel", cmCancel, bfNormal);
    // The order here matters: it is the order of Tab and the order of the data, and the control
    // inserted last gets the focus.
    InputBox() {
        dialog->Insert(line);
        dialog->Insert(new TLabel(TRect(2, 2, 8, 3), "~w~ord", line));
        dialog->Insert(ok);
        dialog->Insert(cancel);
    }
    // The controls are not deleted here, since they belong to the dialog once inserted.
    ~InputBox() { delete dialog; }
};

TEST_F(DialogTest, FocusStartsOnTheLastInsertedControlAndSelectNextWrapsToTheFirst) {
    InputBox box;
    EXPECT_EQ(box.dialog->current, box.cancel);
    // Cancel is the last control, so the next one is the input line again.
    box.dialog->SelectNext(false);
    EXPECT_EQ(box.dialog->current, box.line);
}

TEST_F(DialogTest, TabAndShiftTabFollowTheInsertionOrder) {
    InputBox box;
    box.dialog->SelectNext(false);
    std::vector<TView*> seen;
    screen.PushAction([&] { seen.push_back(box.dialog->current); });
    screen.PushKey(kbTab);
    screen.PushAction([&] { seen.push_back(box.dialog->current); });
    screen.PushKey(kbTab);
    screen.PushAction([&] { seen.push_back(box.dialog->current); });
    screen.PushKey(kbTab);
    screen.PushAction([&] { seen.push_back(box.dialog->current); });
    screen.PushKey(kbShiftTab);
    screen.PushAction([&] { seen.push_back(box.dialog->current); });
    ExecWithEsc(box.dialog);
    // The label between the line and OK does not appear: Tab skips it. Tab from Cancel and
    // Shift-Tab from the line both wrap around.
    EXPECT_EQ(seen, (std::vector<TView*>{box.line, box.ok, box.cancel, box.line, box.cancel}));
}

TEST_F(DialogTest, EscTheCloseIconAndCancelAllEndWithCmCancel) {
    InputBox box;
    screen.PushKey(kbEsc);
    EXPECT_EQ(ExecWithEsc(box.dialog), cmCancel);
    // Close icon: frame columns 2..4 of the top row; the dialog sits at (10, 7) of the desktop.
    screen.PushClick(10 + 3, 7 + 1);
    EXPECT_EQ(ExecWithEsc(box.dialog), cmCancel);
    // Dialog (50, 4) is on the Cancel button, which starts at column 48.
    screen.PushClick(10 + 50, 7 + 1 + 4);
    EXPECT_EQ(ExecWithEsc(box.dialog), cmCancel);
    // Without this check a run that ignored its event would pass as well, because the fallback
    // also ends with cmCancel.
    EXPECT_FALSE(fallbackReached);
    // The dialog is off the desktop after a run but still exists, which is why it can be run three
    // times.
    EXPECT_EQ(box.dialog->owner, nullptr);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus) {
    InputBox box;
    box.dialog->SelectNext(false);
    screen.PushKey(kbEnter);
    EXPECT_EQ(ExecWithEsc(box.dialog), cmOK);

    screen.PushKey(kbTab);
    screen.PushKey(kbTab);
    // While Cancel has the focus, OK gives up being the default, so that Enter means the focused
    // button.
    screen.PushAction([&] {
        EXPECT_EQ(box.dialog->current, box.cancel);
        EXPECT_FALSE(box.ok->IsDefault());
    });
    screen.PushKey(kbEnter);
    // The keys above are just queued. The focus is set before the run starts, so the two Tabs go
    // from the line over OK to Cancel.
    box.dialog->SetCurrent(box.line);
    EXPECT_EQ(ExecWithEsc(box.dialog), cmCancel);
    // OK is the default again after the run.
    EXPECT_TRUE(box.ok->IsDefault());
}

TEST_F(DialogTest, TheDialogIsDrawnInFrontWithTitleAndControlsWhileItRuns) {
    InputBox box;
    box.dialog->SelectNext(false);
    // The line has a limit of 5, so its image is the length and 5 characters. The label and the
    // buttons take no bytes, and these 6 are the data of the whole dialog.
    uint8_t data[6] = {5, 'w', 'r', 'i', 't', 'e'};
    box.dialog->SetData(data);
    std::string title, line, okRow;
    // The screen is copied during the run, because the dialog is gone from it afterwards.
    screen.PushAction([&] {
        title = screen.Text(10, 8, 60);
        // Starts at dialog (2, 2), the label's first cell. The input line begins 7 cells on with
        // an empty mark cell, so "write" stands at index 8.
        line = screen.Text(12, 10, 50);
        okRow = screen.Text(46, 12, 12);
    });
    ExecWithEsc(box.dialog);
    EXPECT_NE(title.find(" Capitalize "), std::string::npos) << title;
    EXPECT_EQ(title.substr(2, 3), "[\xFE]");
    EXPECT_EQ(line.substr(0, 16), " word   write   ");
    // The button's 10 cells end in its shadow.
    EXPECT_EQ(okRow.substr(0, 10), "   OK    \xDC");
    EXPECT_TRUE(screen.CursorVisible());
}

TEST_F(DialogTest, DataTravelsAsOneByteImageInInsertionOrder) {
    auto* dialog = new TDialog(TRect(0, 0, 40, 18), "Options");
    auto* checks = new TCheckBoxes(TRect(3, 3, 18, 5), {"~S~pacing", "~C~apitals"});
    auto* radios = new TRadioButtons(TRect(22, 3, 34, 5), {"~T~able", "~R~ules"});
    auto* ext = new TInputLine(TRect(25, 6, 31, 7), 4);
    dialog->Insert(checks);
    dialog->Insert(new TLabel(TRect(2, 2, 10, 3), "Adjust", nullptr));
    dialog->Insert(radios);
    dialog->Insert(ext);
    dialog->Insert(new TButton(TRect(15, 15, 25, 17), "~O~k", cmOK, bfDefault));
    // Two bytes for each cluster, and for the line a length byte and its limit of 4. The label and
    // the button add nothing.
    ASSERT_EQ(dialog->DataSize(), 2u + 2u + 5u);

    const std::vector<uint8_t> in = {0x03, 0x00, 0x01, 0x00, 4, '.', 'L', 'V', 'N'};
    // Just a pointer is passed, so the buffer must hold at least DataSize() bytes. Cluster values
    // have their low byte first: 0x03, 0x00 is 3, both boxes on.
    dialog->SetData(in.data());
    EXPECT_EQ(checks->value, 3u);
    EXPECT_EQ(radios->value, 1u);
    EXPECT_EQ(ext->data, ".LVN");

    screen.PushKey(kbAltS);  // spacing off
    screen.PushKey(kbAltT);  // table
    screen.PushKey(kbTab);   // to the input line... from the radio buttons
    screen.PushKey(kbEnter);
    // Set before the queued keys are read. Alt-S turns bit 0 off (3 becomes 2), Alt-T chooses item
    // 0, and Enter in the input line presses the default button.
    dialog->SetCurrent(checks);
    EXPECT_EQ(ExecWithEsc(dialog), cmOK);
    // Filled with a value that is not expected anywhere, so a byte that GetData leaves out would
    // show.
    std::vector<uint8_t> out(dialog->DataSize(), 0xEE);
    dialog->GetData(out.data());
    EXPECT_EQ(out, (std::vector<uint8_t>{0x02, 0x00, 0x00, 0x00, 4, '.', 'L', 'V', 'N'}));

    // The length byte says 2, so "YZ"'s place is cut: ".X" is taken, and the bytes after it come
    // back as zeros.
    const std::vector<uint8_t> shorter = {0x00, 0x00, 0x00, 0x00, 2, '.', 'X', 'Y', 'Z'};
    dialog->SetData(shorter.data());
    dialog->GetData(out.data());
    EXPECT_EQ(out, (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00, 2, '.', 'X', 0, 0}));
    delete dialog;
}

TEST_F(DialogTest, AfterANestedBoxClosesTheOuterDialogIsActiveAgain) {
    // A window below the dialog, which must not become active when the error box closes.
    auto* window = new TWindow(TRect(0, 0, 40, 10), "BACK", 1);
    Desk().Insert(window);
    auto* dialog = new TDialog(TRect(10, 5, 50, 15), "Outer");
    dialog->Insert(new TInputLine(TRect(2, 2, 10, 3), 3, std::make_unique<TRangeValidator>(5, 127)));
    dialog->Insert(new TButton(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
    screen.PushKey(kbEnter);  // the empty line is refused: the error box opens
    screen.PushAction([&] { EXPECT_FALSE(dialog->GetState(sfActive)); });
    screen.PushKey(kbEsc);  // closes the error box
    screen.PushAction([&] {
        EXPECT_TRUE(dialog->GetState(sfActive | sfFocused));
        EXPECT_FALSE(window->GetState(sfActive));
        EXPECT_EQ(Desk().current, dialog);
    });
    // The refused OK did not end the dialog; it ran on until it was cancelled.
    EXPECT_EQ(ExecWithEsc(dialog), cmCancel);
    // With the dialog gone, the window takes the activation back.
    EXPECT_EQ(Desk().current, window);
    EXPECT_TRUE(window->GetState(sfActive));
    delete dialog;
}

TEST_F(DialogTest, CentredDialogsStandInTheMiddleOfTheDesktop) {
    auto* dialog = new TDialog(TRect(20, 6, 60, 24), "Options");
    dialog->options |= ofCentered;
    // The given origin (20, 6) is replaced: (80 - 40) / 2 = 20, and (23 - 18) / 2 is rounded down
    // to 2.
    screen.PushAction([&] { EXPECT_EQ(dialog->origin, (TPoint{20, 2})); });
    ExecWithEsc(dialog);
    delete dialog;
}

class Answering : public TView {
public:
    // Adds broadcasts to the events the view receives, which the test's Message calls depend on.
    explicit Answering(int aId) : TView(TRect(0, 0, 1, 1)), id(aId) { eventMask |= evBroadcast; }
    int id;
    void HandleEvent(TEvent& event) override {
        // The command is compared first, because infoPtr points to an int just for this command.
        if (event.what == evBroadcast && event.message.command == 1016 &&
            *static_cast<int*>(event.message.infoPtr) == id) {
            // Clearing the event marks this view as the one that answered, and Message returns it.
            ClearEvent(event);
        }
    }
};

TEST_F(DialogTest, MessageReturnsTheViewThatClearedTheBroadcast) {
    auto* first = new Answering(1);
    auto* second = new Answering(2);
    Desk().Insert(first);
    Desk().Insert(second);
    int wanted = 2;
    EXPECT_EQ(Message(&Desk(), evBroadcast, 1016, &wanted), second);
    // No view has this id, so the event stays uncleared and the result is null.
    wanted = 3;
    EXPECT_EQ(Message(&Desk(), evBroadcast, 1016, &wanted), nullptr);
}

class Refusing : public TView {
public:
    // Sets the caller's flag on destruction, so the test can tell a freed view from one that was
    // merely refused.
    explicit Refusing(bool* freed) : TView(TRect(0, 0, 1, 1)), freed_(freed) {}
    ~Refusing() override { *freed_ = true; }
    bool Valid(uint16_t) override { return false; }

private:
    bool* freed_;
};

// Lets a test switch low memory on and counts the reports, without using up real memory.
class LowApp : public TestApp {
public:
    using TestApp::TestApp;
    bool low = false;
    int outOfMemory = 0;
    bool LowMemory() override { return low; }
    void OutOfMemory() override { ++outOfMemory; }
};

TEST(ValidViewTest, DropsInvalidViewsAndViewsMadeWhileMemoryIsLow) {
    // The application uses the driver, so the driver is declared first and destroyed last.
    HeadlessDriver screen(80, 25);
    LowApp app(screen);
    bool freed = false;
    // A view that refuses is deleted and null comes back. This is not a memory matter, so nothing
    // is reported.
    EXPECT_EQ(app.ValidView(new Refusing(&freed)), nullptr);
    EXPECT_TRUE(freed);
    EXPECT_EQ(app.outOfMemory, 0);

    auto* fine = new TView(TRect(0, 0, 1, 1));
    EXPECT_EQ(app.ValidView(fine), fine);
    app.low = true;
    // The same view passed a moment ago. Now low memory alone makes it fail, with one report.
    EXPECT_EQ(app.ValidView(fine), nullptr);
    EXPECT_EQ(app.outOfMemory, 1);
    EXPECT_EQ(app.ValidView(nullptr), nullptr);
}

}  // namespace
}  // namespace lorven::tv::testing
