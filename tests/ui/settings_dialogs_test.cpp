// Tests of the three settings dialogs: their controls and defaults on the
// screen, OK writing the parameter file, Cancel leaving everything alone,
// the validators of the Options dialog, and a save that fails on a full
// disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/dialogs/cap_rules_dialog.h"
#include "app/dialogs/options_dialog.h"
#include "app/dialogs/punctuation_dialog.h"
#include "settings/parameter_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/queued_seam.h"
#include "tests/ui/scratch_dir.h"
#include "tests/ui/tv_fixture.h"
#include "tv/input_line.h"

namespace lorven::tv::testing {
namespace {

using DialogFunction = void (*)(TDeskTop&, Settings&, const std::string&, UserSeam&);
using Bytes = std::vector<uint8_t>;

// Screen bytes made readable: the radio bullet as '*', other glyphs as '#'.
std::string Printable(std::string s) {
    for (char& c : s) {
        const auto b = static_cast<uint8_t>(c);
        // Tested before the range below, because 0x07 is also under 0x20 and a chosen radio button
        // would otherwise look like any other glyph.
        if (b == 0x07) {
            c = '*';
        } else if (b < 0x20 || b >= 0x80) {
            c = '#';
        }
    }
    return s;
}

// The bytes a save of these settings should produce, as a vector so that they compare directly
// with IniBytes().
Bytes FileImage(const Settings& s) {
    const ParameterBytes bytes = PackParameters(s);
    return Bytes(bytes.begin(), bytes.end());
}

// The before and after flags of the punctuation table, in table order.
Bytes TableFlags(const Settings& s) {
    // Two bytes for each entry, before and then after: the entry at index 7 fills positions 14 and
    // 15.
    Bytes flags;
    for (const TPunctuationEntry& e : s.PunctuationTable) {
        flags.push_back(e.Before);
        flags.push_back(e.After);
    }
    return flags;
}

// A dialog function returns only when its dialog has closed, so a test queues its keys, clicks and
// checks first and then calls Run. Checks of the open dialog go into script actions, which run
// between the keys; what they find is kept in locals and tested afterwards.
class SettingsDialogTest : public TvTest {
protected:
    ScratchDir dir;
    // Initialized from dir, so it must stay declared after it.
    std::string ini = dir.At("LORVEN.INI");
    Settings settings;
    QueuedSeam user;
    std::vector<std::string> boxes;  // texts of the validators' error boxes

    SettingsDialogTest() {
        // The handler records the text and answers at once, so a refusal needs no key of its own
        // in the script.
        app.SetMessageBoxHandler([this](const std::string& text, uint16_t) {
            boxes.push_back(text);
            return uint16_t{cmOK};
        });
    }

    // Runs `dialog` on the script pushed so far, ending with a fallback Esc.
    void Run(DialogFunction dialog) {
        // Reached only when the script has left the dialog open; the Esc after it then closes the
        // dialog, so a wrong script fails the test instead of hanging it. The flag is not reset
        // here: a test that has seen it set must clear it before the next Run.
        screen.PushAction([this] { fallbackReached = true; });
        screen.PushKey(kbEsc);
        dialog(Desk(), settings, ini, user);
        // When the dialog closed by itself, the fallback action and its Esc are still queued and
        // would otherwise run in the next dialog.
        screen.Discard();
    }
    void PushTabs(int count) {
        for (int i = 0; i < count; ++i) screen.PushKey(kbTab);
    }
    // The dialog running in the desktop, read inside a script action.
    TDialog* Running() { return dynamic_cast<TDialog*>(Desk().current); }
    // The rows of the running dialog, frame included.
    std::vector<std::string> Snapshot() {
        // Brings the screen up to date before its cells are read.
        app.Flush();
        const TDialog* d = Running();
        std::vector<std::string> rows;
        for (int y = 0; y < d->size.y; ++y) {
            // The dialog's origin counts from the desktop, which begins one row below the top of
            // the screen: a dialog at row 2 has its frame on screen row 3. Columns need no such
            // shift.
            rows.push_back(Printable(screen.Text(d->origin.x, d->origin.y + 1 + y, d->size.x)));
        }
        return rows;
    }
    // Checks the running dialog's place on the desktop and its rows.
    void ExpectScreen(DialogFunction dialog, TPoint origin, const std::vector<std::string>& rows) {
        // Shows that the action ran at all. A failed ASSERT inside the lambda leaves just the
        // lambda, so the flag is checked again after Run.
        bool seen = false;
        screen.PushAction([&] {
            ASSERT_NE(Running(), nullptr);
            seen = true;
            EXPECT_EQ(Running()->origin, origin);
            const std::vector<std::string> shown = Snapshot();
            // Bounded by both lists, so a dialog of the wrong height cannot be read past its end;
            // the size check after the loop reports the difference.
            for (size_t y = 0; y < rows.size() && y < shown.size(); ++y) EXPECT_EQ(shown[y], rows[y]) << "row " << y;
            EXPECT_EQ(shown.size(), rows.size());
        });
        Run(dialog);
        EXPECT_TRUE(seen);
    }
    // The parameter file's bytes, empty when there is none.
    Bytes IniBytes() const {
        // A file that cannot be opened puts the stream in a failed state, and the iterators then
        // give an empty range.
        std::ifstream in(ini, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(SettingsDialogTest, OptionsOpenCentredWithTheDefaults) {
    // The dialog is 40 columns wide, so starting at column 20 puts its middle at column 40. The
    // frame, the shadows and the arrows all read as '#', since Printable keeps just ASCII text and
    // the bullet.
    ExpectScreen(&OptionsDialog, {20, 2},
                 {"##[#]########## Options ################", "#                                      #",
                  "#  Adjust             Capitals         #", "#   [X] Spacing        ( ) Table       #",
                  "#   [X] Capitals       (*) Rules       #", "#                                      #",
                  "#  Save File Extension    .LVN         #", "#  Backup Extension       .LVB         #",
                  "#                                      #", "#  Indent Spaces          3            #",
                  "#                                      #",
                  // The cluster is 16 columns wide: its text shows whole.
                  "#   [X] Break Lines Length  72         #", "#                                      #",
                  "#                   Filler  *          #", "#                                      #",
                  "#                 Ok    #    Cancel  # #", "#               #########    ######### #",
                  "########################################"});
}

TEST_F(SettingsDialogTest, CapRulesOpenAtColumn20Row6WithTheDefaults) {
    ExpectScreen(&CapRulesDialog, {20, 6},
                 {"##[#]######### Cap Rules ###############", "#                                      #",
                  "#  Reserved Word      Identifier       #", "#   ( ) Upper          ( ) Upper       #",
                  "#   (*) Lower          ( ) Lower       #", "#   ( ) Cap            (*) Cap         #",
                  "#   ( ) Ignore         ( ) Ignore      #", "#                                      #",
                  "#   [X] Treat directives as reserved   #", "#                                      #",
                  "#                 Ok    #    Cancel  # #", "#               #########    ######### #",
                  "########################################"});
}

TEST_F(SettingsDialogTest, PunctuationOpensCentredWithTheBuiltInMarks) {
    // Four columns wider than the Options dialog, it starts two further left for the same middle:
    // 18 + 44 / 2 = 40.
    ExpectScreen(&PunctuationDialog, {18, 2},
                 {"##[#]########## Punctuation ################", "#         Insert Space (if needed)         #",
                  "#   Before    After     Before    After    #", "#      [X] =  [X]          [X] +  [X]      #",
                  "#      [X] <  [X]          [X] -  [X]      #", "#      [X] >  [X]          [X] /  [X]      #",
                  "#      [X] <> [X]          [X] *  [X]      #", "#      [X] <= [X]                          #",
                  "#      [X] >= [X]          [ ] (  [ ]      #", "#                          [ ] )  [ ]      #",
                  "#      [X] := [X]          [ ] (. [ ]      #", "#      [ ] ;  [X]          [ ] .) [ ]      #",
                  "#      [ ] :  [ ]          [ ] [  [ ]      #", "#      [ ] ,  [X]          [ ] ]  [ ]      #",
                  "#      [X] .. [X]                          #", "#                     Ok    #  Cancel  #   #",
                  "#                   #########  #########   #", "############################################"});
}

// The data for driving one dialog. Clicks take screen coordinates, so pushEdits is given the
// origin; it is a plain function pointer, so its lambdas can capture nothing and receive the
// screen as well. The edits must be valid and must differ from the defaults, or the tests that
// share them would prove nothing.
struct DialogCase {
    const char* name;
    DialogFunction dialog;
    TPoint origin;        // on the desktop
    TPoint cancelButton;  // in the dialog
    void (*pushEdits)(HeadlessDriver& screen, TPoint origin);
};

const DialogCase kDialogs[] = {
    {"Options",
     &OptionsDialog,
     {20, 2},
     {28, 15},
     [](HeadlessDriver& s, TPoint) {
         s.PushKey(kbAltS);
         // Alt+T also moves the focus to the Capitals buttons; from there two Tabs pass Break
         // Lines and reach the save extension.
         s.PushKey(kbAltT);
         s.PushKey(kbTab);
         s.PushKey(kbTab);
         s.PushText(".abc");
     }},
    {"CapRules",
     &CapRulesDialog,
     {20, 6},
     {28, 10},
     [](HeadlessDriver& s, TPoint) {
         s.PushKey(kbAltI);
         s.PushKey(kbTab);
         s.PushText("u");
         s.PushKey(kbTab);
         s.PushKey(kbSpace);
     }},
    {"Punctuation",
     &PunctuationDialog,
     {18, 2},
     {30, 15},
     [](HeadlessDriver& s, TPoint o) {
         s.PushKey(kbSpace);                   // "=" before off, the first control
         // Column 14 and row 11, counted from the dialog's corner, are the left bracket of that
         // box; the 1 is the row above the desktop.
         s.PushClick(o.x + 14, o.y + 1 + 11);  // ";" after off
     }},
};

TEST_F(SettingsDialogTest, OkWithoutChangesWritesTheWholeFileOfEachDialog) {
    const Bytes defaults = FileImage(Settings{});
    // Pins the size so that the comparisons below mean something: an empty image would equal the
    // empty bytes of a file that was not written.
    ASSERT_EQ(defaults.size(), 49u);
    for (const DialogCase& c : kDialogs) {
        // With the old file gone, the bytes read back must come from this dialog's own OK, which
        // writes all the settings and not just those it shows.
        std::filesystem::remove(ini);
        screen.PushKey(kbAltO);
        Run(c.dialog);
        EXPECT_FALSE(fallbackReached) << c.name;
        EXPECT_EQ(IniBytes(), defaults) << c.name;
    }
    EXPECT_TRUE(user.asked.empty());
}

// The focus starts on the first control: a key changes it at once, and
// Enter then confirms with Ok.
TEST_F(SettingsDialogTest, EachDialogOpensOnItsFirstControlAndEnterConfirmsAChange) {
    struct Case {
        const char* name;
        DialogFunction dialog;
        uint16_t key;
        void (*expect)(Settings& expected);
    };
    // Adjust holds one bit for each box. Both start checked, which is 3; Space clears Spacing, bit
    // 0, and leaves Capitals, so 2 remains. In the radio cluster, Down moves from Lower, 1, to
    // Cap, 2.
    const Case cases[] = {
        {"Options", &OptionsDialog, kbSpace, [](Settings& e) { e.Options.Adjust = 2; }},
        {"CapRules", &CapRulesDialog, kbDown, [](Settings& e) { e.CapRules.ReservedWordCase = 2; }},
        {"Punctuation", &PunctuationDialog, kbSpace,
         [](Settings& e) {
             e.PunctuationTable[0].Before = 0;
             // The masks are derived from the table's flags, so they have to be packed again after
             // a flag changes, or the expected file would hold the old ones.
             e.PackPunctuationMasks();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = Settings{};
        std::filesystem::remove(ini);
        bool onFirst = false;
        screen.PushAction([&] {
            const std::vector<TView*>& views = Running()->Views();
            // Static texts and labels that cannot take the focus are passed over, so the check
            // does not depend on how many stand before the first control.
            const auto first = std::find_if(views.begin(), views.end(),
                                            [](const TView* v) { return (v->options & ofSelectable) != 0; });
            onFirst = first != views.end() && Running()->current == *first;
        });
        screen.PushKey(c.key);
        screen.PushKey(kbEnter);
        Run(c.dialog);
        EXPECT_TRUE(onFirst);
        EXPECT_FALSE(fallbackReached);
        Settings expected;
        c.expect(expected);
        EXPECT_EQ(FileImage(settings), FileImage(expected));
        // The flags in the table and the packed masks are separate data, and a dialog that updated
        // one without the other would pass a single comparison.
        EXPECT_EQ(TableFlags(settings), TableFlags(expected));
        EXPECT_EQ(IniBytes(), FileImage(expected));
    }
}

TEST_F(SettingsDialogTest, EscCancelAndTheCloseIconChangeAndWriteNothingAfterEdits) {
    // The settings are not reset between the runs, so a change that slipped through one cancelled
    // dialog stays visible to the checks that follow.
    const Settings defaults;
    for (const DialogCase& c : kDialogs) {
        const TPoint o = c.origin;
        for (const char* end : {"Esc", "Cancel", "close icon"}) {
            c.pushEdits(screen, o);
            // The string makes this a comparison of text; two char pointers would be compared by
            // address.
            if (end == std::string("Esc")) {
                screen.PushKey(kbEsc);
            } else if (end == std::string("Cancel")) {
                // Two columns in from the button's left edge, so the click lands on its face.
                screen.PushClick(o.x + c.cancelButton.x + 2, o.y + 1 + c.cancelButton.y);
            } else {
                // Column 3 of the frame row is the glyph between the brackets of the close icon.
                screen.PushClick(o.x + 3, o.y + 1);
            }
            fallbackReached = false;
            Run(c.dialog);
            const std::string what = std::string(c.name) + " ended by " + end;
            EXPECT_FALSE(fallbackReached) << what;
            EXPECT_FALSE(std::filesystem::exists(ini)) << what;
            EXPECT_EQ(FileImage(settings), FileImage(defaults)) << what;
            EXPECT_EQ(TableFlags(settings), TableFlags(defaults)) << what;
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsDialogTest, OptionsOkStoresTheEditsAsTypedWithExtensionsInUpperCase) {
    screen.PushKey(kbAltS);  // Spacing off
    screen.PushKey(kbAltT);  // capitals by table
    screen.PushKey(kbAltB);  // no separator lines; the focus is now on that box
    screen.PushKey(kbTab);
    // Typing into a line just reached by Tab replaces its old text: the result is .NEW, not
    // something added to .LVN.
    screen.PushText(".n1ew");  // the digit is refused
    screen.PushKey(kbTab);
    screen.PushText(".old");
    screen.PushKey(kbTab);
    screen.PushText("0");
    screen.PushKey(kbTab);
    screen.PushText("+12");
    screen.PushKey(kbTab);
    screen.PushKey(kbDel);  // and so is an empty filler
    screen.PushKey(kbAltO);
    Run(&OptionsDialog);
    EXPECT_FALSE(fallbackReached);
    EXPECT_TRUE(boxes.empty());

    Settings expected;
    expected.Options.Adjust = 2;
    expected.Options.CapitalsBy = kCapitalsByTable;
    expected.Options.BreakLines = 0;
    expected.Options.SaveExt.Set(".NEW");
    expected.Options.BackupExt.Set(".OLD");
    expected.Options.IndentSpaces.Set("0");
    // Numbers are kept as the text typed, sign included; the length is checked as 12 but stored as
    // "+12".
    expected.Options.LineLength.Set("+12");
    expected.Options.FillerText.Set("");
    EXPECT_EQ(FileImage(settings), FileImage(expected));
    EXPECT_EQ(IniBytes(), FileImage(expected));
}

TEST_F(SettingsDialogTest, OptionsRefuseInvalidLinesOnOkAndPutTheFocusBackOnThem) {
    struct Case {
        int tabs;  // from the Adjust boxes, where the focus starts
        const char* typed;
        const char* message;
    };
    // From Adjust, Tab goes to Capitals, Break Lines, the save extension, the backup extension,
    // the indent and the line length, so 3 is the save extension and 6 the length. The values 4
    // and 128 lie just outside the accepted range of 5 to 127 at either end.
    const Case cases[] = {
        {3, ".ab", "Input does not conform to picture:\r.&&&"},
        {4, ".x", "Input does not conform to picture:\r.&&&"},
        // An empty extension would name the source's stem.
        {3, "", "Save extension must not be empty."},
        {4, "", "Backup extension must not be empty."},
        {5, "+", "Value not in the range 0 to 9"},
        {6, "4", "Value not in the range 5 to 127"},
        {6, "128", "Value not in the range 5 to 127"},
        {6, "", "Value not in the range 5 to 127"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        fallbackReached = false;
        TView* line = nullptr;  // valid only while the dialog runs
        bool onInputLine = false;
        bool refocused = false;
        PushTabs(c.tabs);
        // Deletes the selected old text, without which the rows that type nothing would leave the
        // valid default in place.
        screen.PushKey(kbDel);
        screen.PushText(c.typed);
        screen.PushAction([&] {
            line = Running()->current;
            onInputLine = dynamic_cast<TInputLine*>(line) != nullptr;
        });
        // Moves the focus off the line, so that finding it there again after Alt+O shows that the
        // refusal brought it back.
        screen.PushKey(kbTab);
        screen.PushKey(kbAltO);
        // The null test comes first because an accepted OK would have closed the dialog; the saved
        // pointer is only compared.
        screen.PushAction([&] { refocused = Running() != nullptr && Running()->current == line; });
        Run(&OptionsDialog);
        // Exactly one box: leaving the bad line with Tab raised none, so the check belongs to OK.
        EXPECT_EQ(boxes, std::vector<std::string>{c.message}) << "typed: " << c.typed;
        EXPECT_TRUE(onInputLine) << "typed: " << c.typed;
        EXPECT_TRUE(refocused) << "typed: " << c.typed;
        EXPECT_TRUE(fallbackReached) << "typed: " << c.typed;  // still open after the refusal
        EXPECT_FALSE(std::filesystem::exists(ini)) << "typed: " << c.typed;
    }
    EXPECT_EQ(FileImage(settings), FileImage(Settings{}));
}

TEST_F(SettingsDialogTest, OptionsOkKeepsTheValuesAndWarnsWhenTheFileCannotBeWritten) {
    // The directory "missing" is not created, so the file cannot be opened for writing. Run passes
    // ini on when it is called, so changing it here is enough.
    ini = dir.At("missing/LORVEN.INI");
    screen.PushKey(kbAltS);
    screen.PushKey(kbAltO);
    Run(&OptionsDialog);
    EXPECT_EQ(settings.Options.Adjust, 2);
    ASSERT_EQ(user.asked.size(), 1u);
    EXPECT_EQ(user.asked[0].text, "Parameters not saved, but will be in effect for this session");
    EXPECT_EQ(user.asked[0].options, mfWarning | mfOKButton);
}

// Each dialog's edits, taken on OK with the disk full: the settings are in
// effect as if saved, the file keeps its old bytes, and the user is told.
TEST_F(SettingsDialogTest, OkOnAFullDiskKeepsTheEditsInEffectAndTheOldFileAndSaysSo) {
    const Bytes defaults = FileImage(Settings{});
    auto writeDefaults = [&] {
        // The temporary stream is closed at the end of the statement, so the whole file is on disk
        // before a dialog runs.
        std::ofstream(ini, std::ios::binary)
            .write(reinterpret_cast<const char*>(defaults.data()), static_cast<std::streamsize>(defaults.size()));
    };
    // Each dialog runs twice with the same edits: first with room to save, to learn what they
    // should produce, then under the size limit, where the settings in memory must match the first
    // run and the file must not change.
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        // The edits as a saved OK takes them.
        settings = Settings{};
        writeDefaults();
        c.pushEdits(screen, c.origin);
        screen.PushKey(kbAltO);
        Run(c.dialog);
        const Bytes edited = FileImage(settings);
        const Bytes editedFlags = TableFlags(settings);
        ASSERT_EQ(IniBytes(), edited);
        // Guards against edits that do nothing, which would let the second run pass without
        // showing that any were kept.
        ASSERT_TRUE(edited != defaults || editedFlags != TableFlags(Settings{}));

        settings = Settings{};
        writeDefaults();
        user.asked.clear();
        c.pushEdits(screen, c.origin);
        screen.PushKey(kbAltO);
        {
            // Half of the 49 bytes, rounded down to 24: a write can begin but not finish. The
            // inner block ends the limit before the next case writes its 49 default bytes.
            const FileSizeLimit full(defaults.size() / 2);
            Run(c.dialog);
        }
        EXPECT_FALSE(fallbackReached);
        ASSERT_EQ(user.asked.size(), 1u);
        EXPECT_EQ(user.asked[0].text, "Parameters not saved, but will be in effect for this session");
        EXPECT_EQ(user.asked[0].options, mfWarning | mfOKButton);
        EXPECT_EQ(FileImage(settings), edited);
        EXPECT_EQ(TableFlags(settings), editedFlags);
        EXPECT_EQ(IniBytes(), defaults);
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
        // The parameter file is the one entry allowed, so a partly written temporary file left in
        // the directory would make the count 2.
        EXPECT_EQ(files, 1u);  // nothing left beside the old file
    }
}

TEST_F(SettingsDialogTest, CapRulesOkStoresTheChosenRules) {
    screen.PushKey(kbAltI);  // the first cluster takes the Alt key; the focus goes there
    screen.PushKey(kbTab);
    screen.PushText("i");  // a focused cluster takes the plain letter
    screen.PushKey(kbTab);
    screen.PushKey(kbSpace);
    screen.PushKey(kbAltO);
    Run(&CapRulesDialog);
    EXPECT_FALSE(fallbackReached);
    Settings expected;
    // The buttons count from 0 as Upper, Lower, Cap, Ignore, so both clusters set to Ignore give
    // 3; the last value is the cleared directives box.
    expected.CapRules = TCapRulesData{3, 3, 0};
    EXPECT_EQ(settings.CapRules.DirectivesReserved, 0);
    EXPECT_EQ(FileImage(settings), FileImage(expected));
    EXPECT_EQ(IniBytes(), FileImage(expected));
}

TEST_F(SettingsDialogTest, PunctuationOkSetsTheMasksAndTheTableFlags) {
    const TPoint o{18, 2};
    // Column 7 is the left bracket of the before box; the after box of the same mark begins at
    // column 14.
    screen.PushClick(o.x + 7, o.y + 1 + 11);  // the before box of ";"
    screen.PushKey(kbAltO);
    Run(&PunctuationDialog);
    EXPECT_FALSE(fallbackReached);
    EXPECT_EQ(settings.Masks.PunctBefore[1], 19);
    // The semicolon is the eighth mark down the left column, hence index 7. The flag and the
    // packed mask are both checked, since OK has to update the two together.
    EXPECT_EQ(settings.PunctuationTable[7].Before, 1);  // entry 8, ";"

    Settings expected;
    expected.PunctuationTable[7].Before = 1;
    expected.PackPunctuationMasks();
    EXPECT_EQ(TableFlags(settings), TableFlags(expected));
    EXPECT_EQ(IniBytes(), FileImage(expected));
}

}  // namespace
}  // namespace lorven::tv::testing
