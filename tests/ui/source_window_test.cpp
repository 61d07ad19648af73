// Tests of the source windows on the headless desktop: the window and its
// viewer, the lines shown, finding and refreshing a window by file name,
// window numbers, ActiveFileName, unreadable files, files that are not
// text and the file dialog.
#include "app/source_window.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/source_viewer.h"
#include "tests/ui/queued_boxes.h"
#include "tests/ui/scratch_dir.h"
#include "tests/ui/tv_fixture.h"
#include "tv/driver/cp437_table.h"
#include "tv/scroll_bar.h"

namespace lorven {
namespace {

using tv::testing::ScratchDir;
using tv::testing::WorkIn;

// The viewer of a window over the whole 80 by 23 desktop: 78 by 21 cells
// from desktop (1, 1).
constexpr int kViewWidth = 78;
constexpr int kViewHeight = 21;

// Built before the application, so it outlives the viewers the application
// destroys.
struct ShellParts {
    ShellState shell;
    QueuedBoxes user;
};

// Bases are built in the order listed and destroyed in reverse, so ShellParts must stay ahead of
// TvTest. As ordinary members of this class, shell and user would be built after app and be gone
// before it.
class SourceWindowTest : protected ShellParts, public tv::testing::TvTest {
protected:
    ScratchDir dir;
    // Declared after dir because members are initialised in declaration order and this one needs
    // dir's path. The tests write a file through dir and then open it by its bare name, which
    // works because the scratch directory is the working directory.
    WorkIn workIn{dir.Path()};

    SourceWindowTest() { user.Attach(app); }
    void Open(const std::string& name) { OpenFileWindow(Desk(), shell, name); }
    // The source windows, back to front.
    std::vector<TSourceWindow*> Windows() {
        // The desktop's views include others, such as its background; the cast gives null for
        // those and they are skipped. The order of Views() is kept, so the last element is the
        // frontmost window.
        std::vector<TSourceWindow*> windows;
        for (tv::TView* v : Desk().Views()) {
            if (auto* w = dynamic_cast<TSourceWindow*>(v)) windows.push_back(w);
        }
        return windows;
    }
    // Gives null when no source window is open.
    TSourceWindow* Front() {
        const std::vector<TSourceWindow*> windows = Windows();
        return windows.empty() ? nullptr : windows.back();
    }
    // The viewer is taken to be the window's current subview; the cast yields null if that is some
    // other kind of view. The window itself must not be null, so Viewer() may be called only while
    // a source window is open.
    static TSourceViewer* ViewerOf(TSourceWindow* window) { return dynamic_cast<TSourceViewer*>(window->current); }
    TSourceViewer* Viewer() { return ViewerOf(Front()); }
    // Row y counts from the viewer's top; the added 1s step over the window frame. It reads
    // desktop cells, so it shows whichever window is in front.
    std::string ViewRow(int y) { return DeskText(1, 1 + y, kViewWidth); }
    // Fills a row out to the viewer's width. The length is counted in bytes, one per cell, so
    // expected text must be given as code page 437 bytes and not as UTF-8. Text longer than 78
    // bytes would make the unsigned subtraction wrap round to a huge count.
    static std::string Padded(const std::string& text) {
        return text + std::string(static_cast<size_t>(kViewWidth) - text.size(), ' ');
    }
    // Hands the key straight to the application without the screen's script or the event loop, so
    // its effect can be checked as soon as this returns. Keys given to screen.PushKey wait until a
    // loop runs.
    void Send(uint16_t keyCode) {
        tv::TEvent event;
        event.what = tv::evKeyDown;
        event.keyDown.keyCode = keyCode;
        app.HandleEvent(event);
    }
};

TEST_F(SourceWindowTest, AWindowCoversTheDesktopWithTheNameAsTitleAndTheNextNumber) {
    dir.File("first.pas", "program first;\n");
    // A value other than the usual first number shows that the window takes its number from the
    // shell's counter, which then moves on to 8.
    shell.NextWindowNumber = 7;
    Open("first.pas");
    ASSERT_EQ(Windows().size(), 1u);
    TSourceWindow* window = Front();
    EXPECT_EQ(window->GetBounds(), Desk().GetExtent());
    EXPECT_EQ(window->title, "first.pas");
    EXPECT_EQ(window->number, 7);
    EXPECT_EQ(shell.NextWindowNumber, 8);
    EXPECT_TRUE(window->options & tv::ofTileable);
    const std::string top = DeskText(0, 0, 80);
    EXPECT_NE(top.find(" first.pas "), std::string::npos) << top;
    EXPECT_EQ(top.substr(73, 1), "7");

    TSourceViewer* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    // The second corner is exclusive: 79 - 1 gives the 78 columns and 22 - 1 the 21 rows of
    // kViewWidth and kViewHeight.
    EXPECT_EQ(viewer->GetBounds(), tv::TRect(1, 1, 79, 22));
    EXPECT_EQ(viewer->growMode, tv::gfGrowHiX | tv::gfGrowHiY);
    EXPECT_TRUE(viewer->GetState(tv::sfFocused));
    EXPECT_EQ(shell.ActiveFileName, "first.pas");
    EXPECT_TRUE(user.asked.empty());
}

// In the third line, "third" fills columns 0 to 4 and the tab runs to column 8, hence three
// blanks. The empty second line still takes a row, and the last line counts although no line end
// follows it.
TEST_F(SourceWindowTest, LinesShowOneCellPerCharacterATabToTheNextStopWithBlankRowsBelow) {
    dir.File("text.pas", "first\r\n\r\nthird\tx\x01y\x7F\nlast line, no end");
    Open("text.pas");
    EXPECT_EQ(ViewRow(0), Padded("first"));
    EXPECT_EQ(ViewRow(1), Padded(""));
    EXPECT_EQ(ViewRow(2), Padded("third   x\x01y\x7F"));
    EXPECT_EQ(ViewRow(3), Padded("last line, no end"));
    for (int y = 4; y < kViewHeight; ++y) EXPECT_EQ(ViewRow(y), Padded("")) << y;
    // Screen row 2 is the viewer's first row, below the menu bar and the window's top frame. One
    // cell lies on the text and the other far beyond it, so the blank part of a row must have the
    // text colour too.
    EXPECT_EQ(screen.At(1, 2).attr, Viewer()->GetColor(1));
    EXPECT_EQ(screen.At(60, 2).attr, Viewer()->GetColor(1));
    // The longest line, the last, is 17 columns wide, and there are 4 lines.
    EXPECT_EQ(Viewer()->limit, (tv::TPoint{17, 4}));
}

TEST_F(SourceWindowTest, ALongLineKeepsItsFirst255CharactersAndSetsTheHorizontalRange) {
    // 200 + 54 + 1 = 255 characters, with Y as the last one kept, so a cut one place early or late
    // changes the stored line. The 45 z's that follow must be lost.
    const std::string kept = std::string(200, 'a') + std::string(54, 'b') + "Y";
    dir.File("long.pas", "short\n" + kept + std::string(45, 'z') + "\nmid\n");
    Open("long.pas");
    TSourceViewer* viewer = Viewer();
    ASSERT_EQ(viewer->Lines.Items.size(), 3u);
    EXPECT_EQ(viewer->Lines.Items[1], kept);
    EXPECT_EQ(viewer->Lines.LongestLine, 255);
    EXPECT_EQ(viewer->limit.x, 255);
    EXPECT_EQ(viewer->hScrollBar->maxVal, 255 - kViewWidth);

    Send(tv::kbEnd);  // the far right
    EXPECT_EQ(viewer->delta.x, 255 - kViewWidth);
    EXPECT_EQ(ViewRow(0), Padded(""));
    // Scrolled to column 177, the row holds the last 23 a's, the 54 b's and the Y, which fills the
    // 78 columns exactly. The short line ends before column 177, so its row is blank.
    EXPECT_EQ(ViewRow(1), kept.substr(255 - kViewWidth));
}

struct ShownCase {
    std::string name;
    std::string file;
    TextEncoding encoding;
    std::vector<std::string> rows;  // the cells of the first rows, as code page 437 bytes
    int longest;                    // the horizontal range, in columns
};

// Each character takes one cell, a wide or combining one included: '日本' gives two squares and the
// accent after e gives its own, 13 columns in all. Tabs stop at every eighth column: é is one
// column, so the tab after it leaves seven blanks, where counting its two bytes would leave six.
// In a file held as code page 437, é is two cells, which is why 'é' is 4 columns wide there.
TEST_F(SourceWindowTest, AUtf8FileShowsItsCharactersAndEveryFileItsTabsExpanded) {
    const std::vector<ShownCase> cases = {
        {"UTF-8 letters, signs and line drawing take their code page 437 glyphs",
         "x := 'é ü ß π ─ ☺ °';\n",
         TextEncoding::utf8,
         {"x := '\x82 \x81 \xE1 \xE3 \xC4 \x01 \xF8';"},
         21},
        {"a character code page 437 has no glyph for shows as a filled square, wide or not",
         "'€' '日本' 'e\xCC\x81'\n",
         TextEncoding::utf8,
         {"'\xFE' '\xFE\xFE' 'e\xFE'"},
         13},
        {"tabs count columns, not bytes, in UTF-8",
         "\tx\nab\tc\nabcdefgh\ti\né\tz\n",
         TextEncoding::utf8,
         {"        x", "ab      c", "abcdefgh        i", "\x82       z"},
         17},
        {"one byte that is no UTF-8 keeps the whole file in code page 437",
         "'é'\n'\xE9'\n",
         TextEncoding::cp437,
         {"'\xC3\xA9'", "'\xE9'"},
         4},
        {"plain ASCII stays code page 437", "begin\tend;\n", TextEncoding::cp437, {"begin   end;"}, 12},
        {"an overlong form or a surrogate is no UTF-8",
         "'é' '\xC0\xAF' '\xED\xA0\x80'\n",
         TextEncoding::cp437,
         {"'\xC3\xA9' '\xC0\xAF' '\xED\xA0\x80'"},
         15},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index, taken from its address in the vector, gives each case a file name of
        // its own. With a shared name, Open would reload the earlier window instead of making a
        // new one.
        const std::string name = "shown" + std::to_string(&c - cases.data()) + ".pas";
        dir.File(name, c.file);
        Open(name);
        TSourceViewer* viewer = Viewer();
        EXPECT_EQ(viewer->Lines.Encoding, c.encoding);
        for (size_t y = 0; y < c.rows.size(); ++y) EXPECT_EQ(ViewRow(static_cast<int>(y)), Padded(c.rows[y])) << y;
        EXPECT_EQ(viewer->limit.x, c.longest);
        // Tabs and UTF-8 sequences are converted when a row is drawn; the stored line keeps the
        // file's bytes, here compared up to the first line end.
        EXPECT_EQ(viewer->Lines.Items[0], c.file.substr(0, c.file.find('\n')));  // the bytes as they are
    }
}

// The driver draws every byte as a printable glyph; a UTF-8 file's control
// characters, C1 ones included, reach a cell only as such a byte.
TEST_F(SourceWindowTest, NoControlCharacterOfAUtf8FileShowsAsOne) {
    // The two-byte sequences encode U+0085 and U+009B, which have no code page 437 glyph and
    // become squares. Escape, bell and 7F stay in the cells as bytes, so the loop below checks the
    // glyph each byte is drawn as rather than the byte itself.
    dir.File("controls.pas", "\x1b[2J\x07 \xC2\x85\xC2\x9B \x7F ü\n");
    Open("controls.pas");
    ASSERT_EQ(Viewer()->Lines.Encoding, TextEncoding::utf8);
    EXPECT_EQ(ViewRow(0), Padded("\x1b[2J\x07 \xFE\xFE \x7F \x81"));
    for (int x = 0; x < kViewWidth; ++x) {
        const char32_t glyph = tv::Cp437ToUnicode(screen.At(1 + x, 2).ch);
        EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "column " << x;
    }
}

TEST_F(SourceWindowTest, TheHorizontalRangeAndThe255CutCountShownColumns) {
    std::string utf8Line;
    for (int i = 0; i < 300; ++i) utf8Line += "é";
    // Each tab is 8 columns wide here. The 32nd begins at column 248 and is kept whole, although
    // it reaches column 256; the 33rd would begin at 256, so it and the x are dropped. The range
    // still stays at 255.
    dir.File("wide.pas", utf8Line + "\n" + std::string(40, '\t') + "x\n");
    Open("wide.pas");
    TSourceViewer* viewer = Viewer();
    ASSERT_EQ(viewer->Lines.Encoding, TextEncoding::utf8);
    EXPECT_EQ(viewer->Lines.Items[0], utf8Line.substr(0, 2 * 255));  // 255 characters of two bytes
    EXPECT_EQ(viewer->Lines.Items[1], std::string(32, '\t'));        // the tab that begins before column 255
    EXPECT_EQ(viewer->limit.x, 255);

    Send(tv::kbEnd);
    EXPECT_EQ(viewer->delta.x, 255 - kViewWidth);
    EXPECT_EQ(ViewRow(0), std::string(kViewWidth, '\x82'));
    EXPECT_EQ(ViewRow(1), Padded(""));
    Send(tv::kbHome);
    Send(tv::kbRight);
    EXPECT_EQ(viewer->delta.x, 1);
    EXPECT_EQ(ViewRow(0), std::string(kViewWidth, '\x82'));  // a character is one column, not two bytes
}

// The two limits count differently. Reading counts 200 characters, under 255, so all 400 bytes are
// kept; the lone E9 on the next line then makes the whole file code page 437, where each byte is a
// column, and the shown width is held to 255. At the far right the row shows bytes 177 to 254.
TEST_F(SourceWindowTest, AUtf8LineCutInAFileThatIsNotUtf8ShowsAtMost255Columns) {
    std::string utf8Line;
    for (int i = 0; i < 200; ++i) utf8Line += "é";
    dir.File("mixed.pas", utf8Line + "\n\xE9\n");
    Open("mixed.pas");
    TSourceViewer* viewer = Viewer();
    ASSERT_EQ(viewer->Lines.Encoding, TextEncoding::cp437);
    EXPECT_EQ(viewer->Lines.Items[0], utf8Line);  // held by its characters, shown by its bytes
    EXPECT_EQ(viewer->limit.x, 255);
    Send(tv::kbEnd);
    EXPECT_EQ(ViewRow(0), utf8Line.substr(255 - kViewWidth, kViewWidth));
}

TEST_F(SourceWindowTest, OpeningAnOpenFileAgainReloadsItsWindowAndBringsItToTheFront) {
    auto numbered = [](const std::string& word, int count) {
        std::string text;
        for (int i = 1; i <= count; ++i) text += word + " " + std::to_string(i) + "\n";
        return text;
    };
    dir.File("a.pas", numbered("old", 30));
    dir.File("b.pas", "b\n");
    Open("a.pas");
    TSourceWindow* first = Front();
    // With 30 lines and 21 rows there are 9 lines to scroll, so position 1 is valid both before
    // and after the reload.
    ViewerOf(first)->ScrollTo(0, 1);  // as the scroll bar or the wheel does
    EXPECT_EQ(ViewerOf(first)->delta.y, 1);
    Open("b.pas");
    ASSERT_NE(Front(), first);
    dir.File("a.pas", numbered("new", 40));

    Open("a.pas");
    ASSERT_EQ(Windows().size(), 2u);
    EXPECT_EQ(Front(), first);
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(first->title, "a.pas");
    // The two windows took numbers 1 and 2; reloading a window takes no number.
    EXPECT_EQ(shell.NextWindowNumber, 3);
    EXPECT_EQ(ViewerOf(first)->delta.y, 1);
    EXPECT_EQ(ViewerOf(first)->vScrollBar->maxVal, 40 - kViewHeight);
    // The scroll position outlives the reload, so the top row is the second line, now with the new
    // text.
    EXPECT_EQ(ViewRow(0), Padded("new 2"));
    EXPECT_EQ(shell.ActiveFileName, "a.pas");
}

// Names are compared as text, with no folding of case and no resolving of paths, so two names of
// one file get two windows. The search returns the window's viewer, and leaves the name it looked
// for in shell.SearchFileName even when nothing is found.
TEST_F(SourceWindowTest, AWindowIsFoundOnlyByExactlyItsName) {
    dir.File("a.pas", "a\n");
    Open("a.pas");
    EXPECT_EQ(FindFileWindow(Desk(), shell, "a.pas"), Viewer());
    for (const std::string& other : std::vector<std::string>{"A.PAS", "./a.pas", "a.pas ", "a.pa", dir.At("a.pas")}) {
        EXPECT_EQ(FindFileWindow(Desk(), shell, other), nullptr) << other;
        EXPECT_EQ(shell.SearchFileName, other);
    }

    Open(dir.At("a.pas"));  // another name of the same file
    ASSERT_EQ(Windows().size(), 2u);
    EXPECT_EQ(Windows()[0]->title, "a.pas");
    EXPECT_EQ(Windows()[1]->title, dir.At("a.pas"));
    EXPECT_EQ(Windows()[1]->number, 2);
}

TEST_F(SourceWindowTest, AMissingFileIsReportedGetsNoWindowAndStillUsesUpItsNumber) {
    dir.File("a.pas", "a\n");
    dir.Dir("folder");
    Open("a.pas");
    Destroy(Front());
    Open("missing.pas");
    Open("folder");
    ASSERT_EQ(user.asked.size(), 2u);
    EXPECT_EQ(user.asked[0].text, "Cannot open file missing.pas.");
    EXPECT_EQ(user.asked[0].options, mfError | mfOKButton);
    EXPECT_EQ(user.asked[1].text, "folder is not a regular file.");
    EXPECT_TRUE(Windows().empty());

    Open("a.pas");
    // The first window had number 1, and the missing file and the folder used up 2 and 3, so this
    // one gets 4.
    EXPECT_EQ(Front()->number, 4);
}

// The lines before the stop are shown: they end where the text ends, and
// the title says that the rest of the file is not shown.
TEST_F(SourceWindowTest, AFileThatIsNotTextOpensWithTheLinesBeforeTheStopAndSaysSoInItsTitle) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The line in which the stop falls is dropped as a whole: neither the x before the NUL nor the
    // "two" before Ctrl-Z is shown. Strings holding NULs are given a length, because otherwise
    // they would end at the first one.
    const std::vector<Case> cases = {
        {"a NUL byte", std::string("one\r\ntwo\r\nx\0y\r\nfour\r\n", 22), {"one", "two"}},
        {"text after Ctrl-Z",
         "one\r\ntwo\x1a"
         "lost\r\n",
         {"one"}},
        {"a UTF-16 mark", std::string("\xff\xfeo\0n\0e\0", 8), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before Open reads it.
        std::ofstream(dir.At("bin.pas"), std::ios::binary) << c.bytes;
        Open("bin.pas");
        ASSERT_EQ(Windows().size(), 1u);
        EXPECT_EQ(Front()->title, "bin.pas (not a text file)");
        EXPECT_NE(DeskText(0, 0, 80).find(" bin.pas (not a text file) "), std::string::npos) << DeskText(0, 0, 80);
        EXPECT_EQ(Viewer()->Lines.Items, c.lines);
        // A file cut short in this way still counts as a valid view, unlike one that could not be
        // opened at all.
        EXPECT_TRUE(Viewer()->Valid(cmValid));
        EXPECT_TRUE(user.asked.empty());
        // Found by its file name, and read again as text once it is text.
        dir.File("bin.pas", "one\n");
        Open("bin.pas");
        ASSERT_EQ(Windows().size(), 1u);
        EXPECT_EQ(Front()->title, "bin.pas");
        EXPECT_NE(DeskText(0, 0, 80).find(" bin.pas "), std::string::npos) << DeskText(0, 0, 80);
        EXPECT_EQ(Viewer()->Lines.Items, std::vector<std::string>{"one"});
        // The next case uses the same file name and expects a single window, so it must start with
        // none.
        Destroy(Front());
    }
}

// Opened without waiting for a writer (a FIFO) or reading endless bytes
// (a device), each is refused before a window is shown.
TEST_F(SourceWindowTest, AFifoADeviceOrASocketIsRefusedWithAMessageAndNoWindow) {
    ASSERT_EQ(mkfifo(dir.At("fifo").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The bare name puts the socket in the scratch directory, which is the working directory, and
    // fits the short sun_path field however long the directory's path is. The structure was
    // zeroed, so the byte left out of the copy ends the string.
    std::strncpy(address.sun_path, "sock", sizeof address.sun_path - 1);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    Open("fifo");
    Open("/dev/zero");
    Open("sock");
    close(sock);
    EXPECT_EQ(user.Texts(), (std::vector<std::string>{"fifo is not a regular file.", "/dev/zero is not a regular file.",
                                                      "sock is not a regular file."}));
    EXPECT_TRUE(Windows().empty());
}

TEST_F(SourceWindowTest, ActiveFileNameFollowsTheFocusAndEmptiesWhenAnyViewerGoes) {
    dir.File("a.pas", "a\n");
    dir.File("b.pas", "b\n");
    Open("a.pas");
    TSourceWindow* a = Front();
    Open("b.pas");
    TSourceWindow* b = Front();
    EXPECT_EQ(shell.ActiveFileName, "b.pas");
    a->Select();
    EXPECT_EQ(shell.ActiveFileName, "a.pas");

    // The name is emptied even though the viewer that goes is not the focused one. It stays empty
    // until the focused viewer handles an event and sets it again.
    Destroy(b);  // a window behind the focused one
    EXPECT_EQ(shell.ActiveFileName, "");
    Send(tv::kbDown);  // the next event reaching the focused viewer
    EXPECT_EQ(shell.ActiveFileName, "a.pas");
}

TEST_F(SourceWindowTest, AWindowWhoseFileVanishedShowsNoLinesYetClosesAndLetsTheAppQuit) {
    dir.File("a.pas", "a\nb\n");
    dir.File("b.pas", "b\n");
    Open("b.pas");
    Open("a.pas");
    std::filesystem::remove(dir.At("a.pas"));
    // The reload fails, but the window stays open: its old lines are cleared and Loaded becomes
    // false. Valid then refuses cmValid yet accepts cmClose, without which the user could not get
    // rid of the window.
    Open("a.pas");
    ASSERT_EQ(Windows().size(), 2u);
    EXPECT_EQ(user.Texts(), std::vector<std::string>{"Cannot open file a.pas."});
    TSourceViewer* viewer = Viewer();
    EXPECT_FALSE(viewer->Loaded);
    EXPECT_TRUE(viewer->Lines.Items.empty());
    EXPECT_EQ(ViewRow(0), Padded(""));
    EXPECT_FALSE(Front()->Valid(cmValid));
    EXPECT_TRUE(Front()->Valid(cmClose));

    screen.PushCommand(cmQuit);
    app.Run();  // would wait on an empty script if the window kept it from ending
    // Quitting ends the loop but leaves the windows in place, so the application can run again to
    // test closing.
    EXPECT_EQ(Windows().size(), 2u);

    screen.PushCommand(cmClose);
    RunApp();
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Front()->title, "b.pas");
}

TEST_F(SourceWindowTest, AFileOfManyLinesIsHeldWholeAndScrollsToItsLastLine) {
    constexpr int kLines = 100000;
    std::string text;
    for (int i = 1; i <= kLines; ++i) text += "line " + std::to_string(i) + "\r\n";
    dir.File("many.pas", text);
    Open("many.pas");
    TSourceViewer* viewer = Viewer();
    ASSERT_EQ(viewer->Lines.Items.size(), static_cast<size_t>(kLines));
    EXPECT_EQ(viewer->vScrollBar->maxVal, kLines - kViewHeight);

    screen.PushKey(tv::kbPgDn);
    screen.PushAction([&] { EXPECT_EQ(ViewRow(0), Padded("line " + std::to_string(kViewHeight))); });
    screen.PushKey(tv::kbCtrlPgDn);
    RunApp();
    EXPECT_EQ(ViewRow(kViewHeight - 1), Padded("line 100000"));
}

TEST_F(SourceWindowTest, TheFileDialogOpensTheTypedNameByItsFullPathOrNothingOnCancel) {
    dir.File("unit_b.pas", "unit b;\n");
    dir.File("other.pas");
    // The dialog reads its events from the script while OpenSourceFile is still running, so the
    // keys must be queued before the call.
    screen.PushKey(tv::kbEsc);
    OpenSourceFile(Desk(), shell, "*.PAS");
    EXPECT_TRUE(Windows().empty());

    screen.PushKey(tv::kbAltN);
    // The field has to be emptied before the name is typed, or the name would be mixed with the
    // pattern already there.
    screen.PushKey(tv::kbCtrlY);
    screen.PushText("unit_b.pas");
    screen.PushKey(tv::kbEnter);
    screen.PushKey(tv::kbEsc);  // fallback: ends the dialog if Enter did not
    OpenSourceFile(Desk(), shell, "*.PAS");
    // When Enter has ended the dialog, the fallback Esc is still queued; it is dropped here.
    screen.Discard();
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Front()->title, dir.At("unit_b.pas"));
    EXPECT_EQ(ViewRow(0), Padded("unit b;"));
    EXPECT_EQ(Desk().Views().size(), 2u);  // the background and the window: the dialog is gone
    EXPECT_TRUE(user.asked.empty());
}

}  // namespace
}  // namespace lorven
