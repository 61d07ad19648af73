// The desktop's boxes on the headless screen: message boxes, the
// capitalization input box, the information boxes and the progress window.
#include <string>

#include "app/dialogs/confirm_dialog.h"
#include "app/free_memory_view.h"
#include "app/information_dialogs.h"
#include "app/progress_window.h"
#include "tests/ui/tv_fixture.h"
#include "tv/message_box.h"
#include "tv/static_text.h"

namespace lorven {
namespace {

using namespace tv;
using tv::testing::TvTest;

// Strips blanks at both ends and keeps those inside: for "  DEMO.PAS  " the first non-blank is at
// 2, the last at 9, so 8 characters are taken. An all-blank text has to return early, because
// substr from npos would throw.
std::string Trimmed(std::string s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class DesktopBoxTest : public TvTest {
protected:
    // The origin of the modal box in front, in desktop coordinates.
    TPoint BoxOrigin() { return Desk().current->origin; }
    // Text of the box in front at box coordinates.
    std::string BoxText(int x, int y, int length) {
        // The origin is looked up again on each call, so the same helper serves whichever box is
        // in front at that moment. Box column 0 and row 0 lie on the frame.
        const TPoint o = BoxOrigin();
        return DeskText(o.x + x, o.y + y, length);
    }
    // Runs `body` while the box is shown, then ends the box with `key`.
    void WhileShown(std::function<void()> body, uint16_t key = kbEsc) {
        // Both entries must be queued before the call that opens the box, since that call does not
        // return until the box ends. The action goes in first: with the key ahead of it the box
        // would be gone before the body looked at it. The body may capture locals by reference as
        // long as they outlive that call.
        screen.PushAction(std::move(body));
        screen.PushKey(key);
    }
};

// One row of the message box table: the flags passed in, the title expected in the frame and each
// button's first column. In the table's values the low byte goes with the title and the high byte
// with the set of buttons.
struct ButtonCase {
    uint16_t options;
    std::string title;
    std::vector<std::pair<int, std::string>> buttons;  // column, label
};

TEST_F(DesktopBoxTest, MessageBoxesCentreTheirButtonsOnRowSixUnderTheTitleOfTheirKind) {
    // A button takes 10 columns with 2 between neighbours, and the row is centred in a box 40
    // wide. Three buttons need 34 columns and start at (40 - 34) / 2 = 3, two need 22 and start at
    // 9, one starts at 15; each further button stands 12 columns on.
    const std::vector<ButtonCase> cases = {
        {0x0B00, "Warning", {{3, "Yes"}, {15, "No"}, {27, "Cancel"}}},
        {0x0401, "Error", {{15, "OK"}}},
        {0x0300, "Warning", {{9, "Yes"}, {21, "No"}}},
        {0x0402, "Information", {{15, "OK"}}},
        {0x0303, "Confirm", {{9, "Yes"}, {21, "No"}}},
        {0x1301, "Error", {{3, "Yes"}, {15, "No"}, {27, "All"}}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.title + " " + std::to_string(c.options));
        WhileShown([&] {
            EXPECT_EQ(BoxOrigin(), (TPoint{20, 7}));  // centred in the 80 by 23 desktop
            EXPECT_NE(BoxText(0, 0, 40).find(" " + c.title + " "), std::string::npos);
            for (const auto& [column, label] : c.buttons) EXPECT_EQ(Trimmed(BoxText(column, 6, 9)), label);
        });
        EXPECT_EQ(DefaultMessageBox(app, "text", c.options), cmCancel);  // Esc, whatever the buttons
    }
}

TEST_F(DesktopBoxTest, TheFocusStartsOnTheFirstButtonAndTheBoxWrapsItsTextIntoFourRows) {
    WhileShown(
        [&] {
            // The carriage return in the message starts a new row. The blank before it stays at
            // the end of the first row, where Trimmed drops it.
            EXPECT_EQ(Trimmed(BoxText(3, 2, 35)), "Copy");
            EXPECT_EQ(Trimmed(BoxText(3, 3, 35)), "A.LVN to A.PAS ?");
        },
        kbEnter);
    EXPECT_EQ(DefaultMessageBox(app, "Copy \rA.LVN to A.PAS ?", 0x0303), cmYes);

    // At 35 characters a row, 200 letters would need six rows. Rows 2 to 5 hold the first 140, and
    // row 6 belongs to the buttons.
    const std::string longText(200, 'x');
    WhileShown([&] {
        for (int row = 2; row < 6; ++row) EXPECT_EQ(BoxText(3, row, 35), std::string(35, 'x'));
        EXPECT_EQ(Trimmed(BoxText(15, 6, 9)), "OK");  // the fifth row is cut, the button stays
    });
    DefaultMessageBox(app, longText, 0x0401);
}

// The All button of a question about a source line ends the box with its
// own command, by its hot key or by the keyboard's way to it.
TEST_F(DesktopBoxTest, TheAllButtonAnswersWithItsCommand) {
    constexpr uint16_t kLineBox = mfError | mfYesButton | mfNoButton | mfAllButton;
    // Keys queued before the call wait until the box reads them, so each group of keys answers the
    // box opened right after it.
    screen.PushKey(kbAltA);
    EXPECT_EQ(DefaultMessageBox(app, "text", kLineBox), cmAll);
    // The focus starts on Yes; one Tab moves it to No and the second to All, which Enter then
    // presses.
    screen.PushKey(kbTab);
    screen.PushKey(kbTab);
    screen.PushKey(kbEnter);
    EXPECT_EQ(DefaultMessageBox(app, "text", kLineBox), cmAll);
    screen.PushKey(kbEnter);
    EXPECT_EQ(DefaultMessageBox(app, "text", kLineBox), cmYes);
}

TEST_F(DesktopBoxTest, TheInputBoxHoldsTheWordInALineFromColumnNineToFiftySix) {
    std::string answer = "write";
    // Queued directly and not through WhileShown, which would put the closing key right behind the
    // look and leave no room for the typed word.
    screen.PushAction([&] {
        EXPECT_EQ(BoxOrigin(), (TPoint{10, 7}));
        EXPECT_NE(BoxText(0, 0, 60).find(" Capitalize "), std::string::npos);
        EXPECT_EQ(BoxText(3, 2, 5), "write");
        const TPoint o = BoxOrigin();
        // The line's extent is read from its colour: columns 9 and 56 share it, 8 and 57 do not,
        // so it is 48 columns wide. screen.At counts screen rows and the desktop starts one row
        // down, so o.y + 3 is box row 2, the label's own row. The five-letter label fills columns
        // 3 to 7, and column 8 is the blank between them.
        const uint8_t lineColour = screen.At(o.x + 9, o.y + 3).attr;
        EXPECT_EQ(screen.At(o.x + 56, o.y + 3).attr, lineColour);
        EXPECT_NE(screen.At(o.x + 57, o.y + 3).attr, lineColour);
        EXPECT_NE(screen.At(o.x + 8, o.y + 3).attr, lineColour);
        EXPECT_EQ(Trimmed(BoxText(36, 4, 9)), "OK");
        EXPECT_EQ(Trimmed(BoxText(48, 4, 9)), "Cancel");
    });
    screen.PushText("WriteLn");  // replaces the selected word; only five letters fit
    screen.PushKey(kbEnter);
    EXPECT_EQ(InputBox(Desk(), "Capitalize", "write", answer, 5), cmOK);
    EXPECT_EQ(answer, "Write");

    // The typed capitals are dropped on Esc: the variable passed in is written on OK and keeps its
    // earlier value on Cancel.
    screen.PushText("WRITE");
    screen.PushKey(kbEsc);
    EXPECT_EQ(InputBox(Desk(), "Capitalize", "Write", answer, 5), cmCancel);
    EXPECT_EQ(answer, "Write");
}

TEST_F(DesktopBoxTest, AWordTooLongForTheRowBesideItsLabelGetsTheRowBelow) {
    // The same 60 letters serve as label and as initial answer. They fill row 2 as the label, so
    // the entry line moves to row 3 and its text starts at column 3.
    std::string answer(60, 'a');
    WhileShown([&] {
        EXPECT_EQ(BoxText(3, 2, 10), std::string(10, 'a'));
        EXPECT_EQ(BoxText(3, 3, 10), std::string(10, 'a'));
    });
    EXPECT_EQ(InputBox(Desk(), "Capitalize", answer, answer, 60), cmCancel);
}

TEST_F(DesktopBoxTest, TheCopyrightBoxHasItsOkButtonAtColumnsFifteenToTwentyFour) {
    WhileShown(
        [&] {
            EXPECT_EQ(BoxOrigin(), (TPoint{20, 4}));
            EXPECT_NE(BoxText(0, 0, 40).find(" Copyright Notice "), std::string::npos);
            EXPECT_EQ(Trimmed(BoxText(1, 2, 38)), VersionText());
            EXPECT_EQ(Trimmed(BoxText(15, 11, 9)), "OK");
            // The shadow is drawn one row down and one column to the right of the button's face,
            // so it covers columns 16 to 24 while the face covers 15 to 23.
            EXPECT_EQ(BoxText(16, 12, 9), std::string(9, '\xDF'));  // the button's shadow
        },
        kbEnter);
    CopyrightBox(app, "Copyright Notice");
    // The box has left the desktop by the time the call returns, so nothing is current any more.
    EXPECT_EQ(Desk().current, nullptr);
}

TEST_F(DesktopBoxTest, TheOtherInformationBoxesAreCentredWithTheirOkButtons) {
    WhileShown([&] {
        EXPECT_EQ(BoxOrigin(), (TPoint{3, 4}));
        EXPECT_NE(BoxText(0, 0, 74).find(" ASP Ombudsman Policy "), std::string::npos);
        EXPECT_EQ(Trimmed(BoxText(55, 12, 9)), "Ok");
    });
    ShowOmbudsman(app);
    WhileShown([&] {
        EXPECT_EQ(BoxOrigin(), (TPoint{8, 4}));
        EXPECT_EQ(BoxText(2, 2, 29), "For product support, contact:");
        // The longest lines beside the mark end clear of its left edge.
        EXPECT_EQ(BoxText(2, 7, 43), "The manual: F1, or About / View Manual    \xBA");
        // Both texts are 38 characters long from column 2 and end in column 39. Four blanks
        // follow, which puts the mark's edge, the 43rd cell read, in column 44.
        EXPECT_EQ(BoxText(2, 8, 43), "A printed copy: About / Make Printable    \xBA");
        EXPECT_EQ(BoxText(44, 10, 11), "    PROJECT");
        EXPECT_EQ(Trimmed(BoxText(45, 12, 9)), "Ok");
    });
    ShowProductSupport(app);
}

TEST_F(DesktopBoxTest, TheProgressWindowShowsTheNameAndTheLineCounter) {
    ProgressWindow progress(app);
    // This window is not modal: Open returns at once, so the checks run straight after it with no
    // queued script.
    progress.Open("DEMO.PAS", true);
    ASSERT_TRUE(progress.Shown());
    const TPoint o = BoxOrigin();
    // The width is the name's length plus 6, here 8 + 6 = 14. The height is 7 with the line
    // counter and 5 without it.
    EXPECT_EQ(o, (TPoint{33, 8}));  // 14 by 7 in the middle of the desktop
    EXPECT_NE(BoxText(0, 0, 14).find("WAIT"), std::string::npos);
    EXPECT_EQ(BoxText(1, 1, 12), std::string(12, ' '));
    EXPECT_EQ(BoxText(1, 2, 12), "  DEMO.PAS  ");
    // The label has 11 characters from column 3 and would reach column 13, which is the frame of a
    // window 14 wide, so its last dot is lost.
    EXPECT_EQ(BoxText(3, 4, 10), "Line# ....");  // cut off at the frame
    EXPECT_EQ(BoxText(13, 4, 1), "\xBA");
    // The number replaces the dots from the left, and the places it does not need turn blank.
    progress.ShowLine(1);
    EXPECT_EQ(BoxText(3, 4, 10), "Line# 1   ");
    progress.Close();
    EXPECT_FALSE(progress.Shown());
    EXPECT_EQ(Desk().current, nullptr);

    progress.Open("/home/user/src/DEMO.PAS", true);  // wide enough for the whole label
    EXPECT_EQ(BoxText(3, 4, 12), "Line# ..... ");
    progress.ShowLine(12345);
    EXPECT_EQ(BoxText(3, 4, 12), "Line# 12345 ");

    // The window before this one was not closed: each Open takes away the one still shown, which
    // the count of views at the end confirms.
    progress.Open("", true);  // no file: 6 columns wide
    EXPECT_EQ(Desk().current->size, (TPoint{6, 7}));
    progress.Open("Processing", false);  // a second open replaces the first
    EXPECT_EQ(Desk().current->size, (TPoint{16, 5}));
    EXPECT_EQ(Desk().Views().size(), 2u);  // the background and one window
}

TEST_F(DesktopBoxTest, ANameWiderThanTheDesktopKeepsItsEnd) {
    ProgressWindow progress(app);
    // The name has 1 + 100 + 9 = 110 characters and would need 116 columns. The window stops at
    // the desktop's 80, which leaves 74 for the name, and the cut falls at its front so that the
    // file name remains readable.
    const std::string name = "/" + std::string(100, 'd') + "/DEMO.PAS";
    progress.Open(name, false);
    EXPECT_EQ(Desk().current->size.x, 80);
    const std::string row = Trimmed(BoxText(1, 2, 78));
    EXPECT_EQ(row.substr(row.size() - 9), "/DEMO.PAS");
    EXPECT_EQ(row.size(), 74u);
}

TEST(FreeMemoryFigure, FitsItsColumnsByChangingTheUnit) {
    // A figure that fits in 9 columns is shown in bytes; otherwise it is divided by 1024 until the
    // digits and the unit letter fit, rounding down. 1000000000 has ten digits and becomes 976562K
    // (976562.5). 16 << 40 would need 11 digits in K, so it is shown in M.
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {0, "        0"},
        {123456, "   123456"},
        {999999999, "999999999"},
        {1000000000, "  976562K"},
        {int64_t{16} << 40, "16777216M"},
        {INT64_MAX, " 8388607T"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(TFreeMemoryView::FigureText(bytes, 9), text) << bytes;
}

TEST_F(DesktopBoxTest, TheFreeMemoryFigureIsRedrawnWhenItMoves) {
    int64_t free = 4096;
    // The view asks the callback for its figure, and the callback reads the local by reference, so
    // changing the variable and calling Update is enough to move it.
    auto* view = new TFreeMemoryView(TRect(70, 24, 79, 25), [&] { return free; });
    app.Insert(view);
    EXPECT_EQ(Row(24).substr(70, 9), "     4096");
    EXPECT_EQ(view->LastFree, 4096);
    free = 12345;
    view->Update();
    EXPECT_EQ(Row(24).substr(70, 9), "    12345");
    EXPECT_EQ(screen.At(70, 24).attr, app.GetColor(2));
}

}  // namespace
}  // namespace lorven
