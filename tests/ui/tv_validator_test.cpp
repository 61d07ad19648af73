// Tests of the picture and range validators, alone and on OK in a dialog.
#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/tv_fixture.h"
#include "tv/button.h"
#include "tv/input_line.h"
#include "tv/picture_validator.h"
#include "tv/range_validator.h"

namespace lorven::tv::testing {
namespace {

// Tests the validators on plain strings and then inside a dialog whose two input lines each own
// one. IsValidInput judges text as it is typed and may rewrite it, while IsValid judges the
// finished text when the dialog is confirmed. Text can therefore pass the first and fail the
// second, as "." does with the picture.
TEST(PictureValidatorTest, ExtensionPictureTakesADotAndThreeLettersInUpperCase) {
    const TPXPictureValidator v(".&&&", false);
    struct Case {
        const char* typed;
        bool accepted;
        const char* result;
    };
    const Case typing[] = {
        {".", true, "."}, {".n", true, ".N"},   {".new", true, ".NEW"}, {".N1", false, ""},
        {"n", false, ""}, {".newx", false, ""}, {"", true, ""},
    };
    for (const Case& c : typing) {
        // A copy is needed because IsValidInput changes the string in place: ".n" comes back as
        // ".N". After a refusal the string is not compared.
        std::string s = c.typed;
        EXPECT_EQ(v.IsValidInput(s, false), c.accepted) << "typed: " << c.typed;
        if (c.accepted) {
            EXPECT_EQ(s, c.result) << "typed: " << c.typed;
        }
    }
    EXPECT_TRUE(v.IsValid(""));
    EXPECT_TRUE(v.IsValid(".NEW"));
    EXPECT_FALSE(v.IsValid(".NE"));
    EXPECT_FALSE(v.IsValid("."));
    EXPECT_EQ(v.ErrorText(), "Input does not conform to picture:\r.&&&");
}

TEST(PictureValidatorTest, AutoFillAddsTheLiteralsThatComeNext) {
    const TPXPictureValidator v("##-##", true);
    std::string s = "12";
    EXPECT_TRUE(v.IsValidInput(s, false));
    EXPECT_EQ(s, "12-");
    s = "12";
    // With true as the second argument the text is accepted but nothing is filled in, even though
    // the validator was built with filling on.
    EXPECT_TRUE(v.IsValidInput(s, true));
    EXPECT_EQ(s, "12");
}

TEST(RangeValidatorTest, TypingTakesDigitsAndPlusAndTheWholeTextMustBeInRange) {
    const TRangeValidator v(5, 127);
    std::string typed = "+12";
    EXPECT_TRUE(v.IsValidInput(typed, false));
    typed = "1a";
    EXPECT_FALSE(v.IsValidInput(typed, false));
    typed = "-3";
    EXPECT_FALSE(v.IsValidInput(typed, false));
    struct Case {
        const char* text;
        bool valid;
    };
    // Both ends of the range are valid. A lone "+" may begin a number but is not one, and the
    // 14-digit text must be refused rather than wrap round into the range.
    const Case cases[] = {{"5", true},    {"127", true}, {"+127", true}, {"4", false},
                          {"128", false}, {"", false},   {"+", false},   {"99999999999999", false}};
    for (const Case& c : cases) EXPECT_EQ(v.IsValid(c.text), c.valid) << "text: " << c.text;
    EXPECT_EQ(v.ErrorText(), "Value not in the range 5 to 127");
}

// A dialog with an extension line and a length line, each with its validator. Error messages go to
// a handler that notes them in boxes and answers OK at once, so no error box opens to take the
// scripted keys.
class ValidatedDialogTest : public TvTest {
protected:
    TDialog* dialog = new TDialog(TRect(20, 6, 60, 24), "Options");
    TInputLine* ext = new TInputLine(TRect(25, 6, 31, 7), 4, std::make_unique<TPXPictureValidator>(".&&&", false));
    // The limit of 3 characters is tighter than the validator, which would also accept "+127".
    TInputLine* length = new TInputLine(TRect(27, 11, 32, 12), 3, std::make_unique<TRangeValidator>(5, 127));
    std::vector<std::string> boxes;

    ValidatedDialogTest() {
        dialog->Insert(ext);
        dialog->Insert(length);
        dialog->Insert(new TButton(TRect(15, 15, 25, 17), "~O~k", cmOK, bfDefault));
        dialog->Insert(new TButton(TRect(28, 15, 38, 17), "Cancel", cmCancel, bfNormal));
        app.SetMessageBoxHandler([this](const std::string& text, uint16_t options) {
            boxes.push_back(text);
            EXPECT_EQ(options, mfError | mfOKButton);
            return uint16_t{cmOK};
        });
    }
    ~ValidatedDialogTest() override { delete dialog; }
};

TEST_F(ValidatedDialogTest, TypedLettersAreUpperCasedAndDigitsRefused) {
    dialog->SetCurrent(ext);
    screen.PushText(".n1ew");
    screen.PushKey(kbTab);
    // The x is refused by the validator and the 7 by the length limit, since "+12" already fills
    // the line.
    screen.PushText("+12x7");
    screen.PushKey(kbEnter);
    EXPECT_EQ(ExecWithEsc(dialog), cmOK);
    EXPECT_EQ(ext->data, ".NEW");
    EXPECT_EQ(length->data, "+12");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ValidatedDialogTest, AnInvalidLineOnOkShowsTheErrorAndTakesTheFocus) {
    dialog->SetCurrent(ext);
    screen.PushText(".ab");
    screen.PushKey(kbTab);
    screen.PushText("128");
    // Alt is needed to reach the Ok button, as a plain o would go to the input line.
    screen.PushKey(kbAltO);
    screen.PushAction([&] {
        // Both lines are invalid, yet one box appears: checking stops at the first failure. ASSERT
        // leaves the action before boxes[0] is read from an empty vector.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Input does not conform to picture:\r.&&&");
        EXPECT_EQ(dialog->current, ext);
    });
    screen.PushText(".abc");  // the whole text is selected again, so this replaces it
    // The extension now passes, so the 128 typed earlier gets its turn and is refused.
    screen.PushKey(kbAltO);
    screen.PushAction([&] {
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1], "Value not in the range 5 to 127");
        EXPECT_EQ(dialog->current, length);
    });
    screen.PushText("+5");
    screen.PushKey(kbAltO);
    EXPECT_EQ(ExecWithEsc(dialog), cmOK);
    EXPECT_FALSE(fallbackReached);
    EXPECT_EQ(ext->data, ".ABC");
    EXPECT_EQ(length->data, "+5");
}

TEST_F(ValidatedDialogTest, TheRefusedTextIsSelectedSoThatTypingReplacesIt) {
    dialog->SetCurrent(length);
    screen.PushText("4");
    screen.PushKey(kbEnter);
    // If the 4 were not selected, this would make 49, which is also in range. The final check of
    // the text is what tells the two apart.
    screen.PushText("9");
    screen.PushKey(kbEnter);
    EXPECT_EQ(ExecWithEsc(dialog), cmOK);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(length->data, "9");
}

TEST_F(ValidatedDialogTest, CancelSkipsValidation) {
    dialog->SetCurrent(length);
    screen.PushText("4");
    // The 4 is out of range and would be refused on OK, but Esc closes the dialog with it still in
    // the line.
    screen.PushKey(kbEsc);
    EXPECT_EQ(ExecWithEsc(dialog), cmCancel);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ValidatedDialogTest, TheFrameworkBoxShowsTheErrorWhenNoHandlerIsSet) {
    app.SetMessageBoxHandler(nullptr);
    dialog->SetCurrent(length);
    screen.PushText("4");
    screen.PushKey(kbEnter);
    std::string boxTitle, boxText;
    // Runs while the error box is open, because the box takes its events from the same script. The
    // rows are copied for checking after the dialog has ended.
    screen.PushAction([&] {
        boxTitle = Row(8);
        boxText = Row(10);
    });
    screen.PushKey(kbEnter);  // OK of the error box
    // The refused text kept the dialog open behind the error box, so it needs an Esc of its own,
    // which gives cmCancel.
    screen.PushKey(kbEsc);
    EXPECT_EQ(ExecWithEsc(dialog), cmCancel);
    EXPECT_NE(boxTitle.find(" Error "), std::string::npos) << boxTitle;
    EXPECT_NE(boxText.find("Value not in the range 5 to 127"), std::string::npos) << boxText;
}

}  // namespace
}  // namespace lorven::tv::testing
