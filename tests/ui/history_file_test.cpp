// The history file beside the program: lists written and read back as
// they were, broken files read as empty lists, and the desktop started
// again showing what the last session's dialogs recorded.
#include "app/history_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_commands.h"
#include "app/format_app.h"
#include "tests/ui/scratch_dir.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/driver/headless_driver.h"
#include "tv/history_window.h"

namespace lorven {
namespace {

using namespace tv;
using tv::testing::ScratchDir;
using tv::testing::WorkIn;

using Entries = std::vector<std::pair<int, std::string>>;

// Flattens the lists into id and text pairs, so that one comparison in a test covers ids, texts
// and order together.
Entries EntriesOf(const THistoryLists& lists) {
    Entries entries;
    for (const THistoryLists::Entry& e : lists.Entries()) entries.emplace_back(e.id, e.text);
    return entries;
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the next call reads them. Old contents are replaced, and binary mode leaves \r\n and bare
// \n as given.
void WriteFile(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// A file that cannot be opened reads as an empty string. Binary mode lets the tests compare line
// ends byte for byte.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The order of the members matters: file is built from dir, which therefore has to be declared
// first.
class HistoryFileTest : public ::testing::Test {
protected:
    ScratchDir dir;
    std::string file = dir.At("LORVEN.HST");
};

// The entries are added with id 101 first and id 7 last, yet the file has ids ascending and,
// within an id, the oldest entry first. HistoryStr counts the other way: index 0 of id 100 is
// new.pas, the last of its three lines.
TEST_F(HistoryFileTest, ListsComeBackAsTheyWereWrittenNewestFirst) {
    THistoryLists lists;
    lists.HistoryAdd(101, "/home/user/src");
    lists.HistoryAdd(100, "/home/user/src/old.pas");
    // Only the first tab of a line parts id from text, so the tab inside this name has to survive
    // the round trip.
    lists.HistoryAdd(100, "/home/user/src/caf\x82 with\ttab.pas");  // code page 437, a tab inside
    lists.HistoryAdd(100, "/home/user/src/new.pas");
    lists.HistoryAdd(7, "x");
    ASSERT_TRUE(SaveHistoryFile(lists, file));
    EXPECT_EQ(ReadFile(file),
              "7\tx\r\n"
              "100\t/home/user/src/old.pas\r\n"
              "100\t/home/user/src/caf\x82 with\ttab.pas\r\n"
              "100\t/home/user/src/new.pas\r\n"
              "101\t/home/user/src\r\n");

    THistoryLists loaded;
    ASSERT_TRUE(LoadHistoryFile(loaded, file));
    EXPECT_EQ(EntriesOf(loaded), EntriesOf(lists));
    EXPECT_EQ(loaded.HistoryStr(100, 0), "/home/user/src/new.pas");

    // Saved again over the old file: the same bytes.
    const std::string first = ReadFile(file);
    ASSERT_TRUE(SaveHistoryFile(loaded, file));
    EXPECT_EQ(ReadFile(file), first);
}

TEST_F(HistoryFileTest, EntriesNoLineCanHoldAreLeftOutAndTheRestKept) {
    THistoryLists lists;
    // The text with the NUL is given its length of 3, because a plain literal would end after the
    // "a". The two long texts sit on either side of the limit: kMaxHistoryText characters are
    // kept, one more is not.
    for (const std::string& text :
         {std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3), std::string("a\x1A"),
          std::string(kMaxHistoryText + 1, 'x'), std::string(kMaxHistoryText, 'y'), std::string("kept")})
        lists.HistoryAdd(100, text);
    // Leaving entries out is no failure: the save returns true though five of the seven texts are
    // missing from what is loaded back.
    ASSERT_TRUE(SaveHistoryFile(lists, file));
    THistoryLists loaded;
    ASSERT_TRUE(LoadHistoryFile(loaded, file));
    EXPECT_EQ(EntriesOf(loaded), (Entries{{100, std::string(kMaxHistoryText, 'y')}, {100, "kept"}}));
}

TEST_F(HistoryFileTest, AFileWithMoreEntriesThanAListKeepsTheNewest) {
    std::string bytes;
    // The texts count from 0 to kMaxEntries + 4, five more than a list holds, so the last line is
    // the one expected at index 0. The lines end in a bare \n, which the reader takes as well as
    // \r\n.
    for (int i = 0; i < THistoryLists::kMaxEntries + 5; ++i) bytes += "100\t" + std::to_string(i) + "\n";
    WriteFile(file, bytes);
    THistoryLists loaded;
    ASSERT_TRUE(LoadHistoryFile(loaded, file));
    EXPECT_EQ(loaded.HistoryCount(100), THistoryLists::kMaxEntries);
    EXPECT_EQ(loaded.HistoryStr(100, 0), std::to_string(THistoryLists::kMaxEntries + 4));
}

TEST_F(HistoryFileTest, AMissingOrBrokenFileLeavesTheListsEmpty) {
    // In the Ctrl-Z case the literal is split after \x1A, since the digits of "101" would
    // otherwise be read as part of the hex escape.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no tab", "100 a.pas\r\n"},
        {"no id", "\ta.pas\r\n"},
        {"a word for the id", "abc\ta.pas\r\n"},
        {"an id above 255", "256\ta.pas\r\n"},
        {"a signed id", "+1\ta.pas\r\n"},
        {"an empty text", "100\t\r\n"},
        {"a good line, then a broken one", "100\ta.pas\r\n100\r\n"},
        {"a NUL byte", std::string("100\ta\0.pas\r\n", 13)},
        {"text after a Ctrl-Z",
         "100\ta.pas\x1A"
         "101\tb\r\n"},
        {"a line too long", "100\t" + std::string(kMaxHistoryText + 1, 'x') + "\r\n"},
    };
    // One bad line condemns the whole file: even the case that opens with a good line has to leave
    // the lists empty. Each case gets fresh lists, so nothing carries over from the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(file, c.bytes);
        THistoryLists lists;
        EXPECT_FALSE(LoadHistoryFile(lists, file));
        EXPECT_TRUE(lists.Entries().empty());
    }
    THistoryLists lists;
    EXPECT_FALSE(LoadHistoryFile(lists, dir.At("missing.HST")));
    EXPECT_FALSE(LoadHistoryFile(lists, dir.Path()));  // a directory
    EXPECT_TRUE(lists.Entries().empty());

    // Empty lines are passed over; an empty file is an empty history.
    WriteFile(file, "");
    // An empty file loads with true, while a missing one gave false above; the lists end up empty
    // both ways.
    EXPECT_TRUE(LoadHistoryFile(lists, file));
    WriteFile(file, "\r\n100\ta.pas\n\n");
    EXPECT_TRUE(LoadHistoryFile(lists, file));
    EXPECT_EQ(EntriesOf(lists), (Entries{{100, "a.pas"}}));
}

TEST_F(HistoryFileTest, ASaveThatCannotBeWrittenKeepsTheOldFile) {
    WriteFile(file, "100\told.pas\r\n");
    THistoryLists lists;
    lists.HistoryAdd(100, "new.pas");
    // The directory "missing" does not exist, so the save has nowhere to write and must report it.
    EXPECT_FALSE(SaveHistoryFile(lists, dir.At("missing/LORVEN.HST")));
    EXPECT_EQ(ReadFile(file), "100\told.pas\r\n");
}

// The file dialog and the change-directory dialog confirmed in one
// session; the next session's file dialog lists the name in its history.
TEST_F(HistoryFileTest, TheDesktopStartedAgainShowsTheLastSessionsEntries) {
    // The dialogs are given relative names below, and the history is expected to hold them as full
    // paths under this directory.
    WorkIn workIn{dir.Path()};
    dir.Dir("src");
    dir.File("src/demo.pas", "begin end.\r\n");
    const ProgramFiles files(dir.At("lorven"));
    Settings settings;
    {
        // The inner block destroys the first session's application and screen before the second
        // session is built. What passes between them is settings, files and what is on disk.
        HeadlessDriver screen(80, 25);
        TFormatApp app(screen, settings, files);
        // All input is queued before Run starts, and the closing Alt-X is what lets Run return. In
        // both dialogs Alt-N and Ctrl-Y come before the text, so that the typed name replaces
        // whatever the line held.
        screen.PushKey(kbF3);
        screen.PushKey(kbAltN);
        screen.PushKey(kbCtrlY);
        screen.PushText("src/demo.pas");
        screen.PushKey(kbEnter);
        screen.PushCommand(cmChangeDirectory);
        screen.PushKey(kbAltN);
        screen.PushKey(kbCtrlY);
        screen.PushText("src");
        screen.PushKey(kbEnter);
        screen.PushKey(kbAltX);
        app.Run();
        // Id 100 belongs to the file dialog's name line and id 101 to the change-directory
        // dialog's.
        ASSERT_EQ(app.History().HistoryStr(100, 0), dir.At("src/demo.pas"));
        ASSERT_EQ(app.History().HistoryStr(101, 0), dir.At("src"));
        ASSERT_TRUE(app.SaveHistory());
    }
    EXPECT_EQ(ReadFile(files.HistoryFileName()),
              "100\t" + dir.At("src/demo.pas") + "\r\n101\t" + dir.At("src") + "\r\n");

    HeadlessDriver screen(80, 25);
    TFormatApp app(screen, settings, files);
    // Checked before Run, so the entries must already be loaded when the application has been
    // constructed.
    EXPECT_EQ(EntriesOf(app.History()), (Entries{{100, dir.At("src/demo.pas")}, {101, dir.At("src")}}));
    std::string selected, shownText, entry = dir.At("src/demo.pas");
    screen.PushKey(kbF3);
    screen.PushKey(kbDown);  // the name line's history list
    // The action waits its turn in the queue and runs inside Run, after F3 and Down and before the
    // Escs, while the history window is still open. It writes to locals of the test, which outlive
    // the Run call.
    screen.PushAction([&] {
        auto* dialog = dynamic_cast<TGroup*>(app.DeskTop()->current);
        auto* list = dialog != nullptr ? dynamic_cast<THistoryWindow*>(dialog->current) : nullptr;
        // If the expected window is not open, selected stays empty and the comparison after Run
        // fails instead of a null pointer being used here.
        if (list == nullptr) return;
        selected = list->GetSelection();
        const TPoint o = list->MakeGlobal({2, 1});  // inside the frame, after a blank
        // Text starts at column 2 and the last column is frame, which leaves size.x - 3 columns:
        // in a window 30 wide, columns 2 to 28, or 27 characters.
        shownText = screen.Text(o.x, o.y, std::min(list->size.x - 3, static_cast<int>(entry.size())));
    });
    // One Esc for the history window and one for the dialog beneath it, so that Alt-X reaches the
    // desktop.
    screen.PushKey(kbEsc);
    screen.PushKey(kbEsc);
    screen.PushKey(kbAltX);
    app.Run();
    EXPECT_EQ(selected, entry);
    // Needed because an empty shownText would pass the prefix comparison below. Only a prefix is
    // compared, as a long scratch path may not fit the window.
    EXPECT_FALSE(shownText.empty());
    EXPECT_EQ(shownText, entry.substr(0, shownText.size()));
}

}  // namespace
}  // namespace lorven
