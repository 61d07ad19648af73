// libFuzzer target over the whole desktop application: scripted keys,
// clicks, commands and resizes on a fresh TFormatApp per input, run headless
// over a scratch program directory, with the shell's promises checked after
// every step.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_commands.h"
#include "app/format_app.h"
#include "app/source_viewer.h"
#include "app/source_window.h"
#include "tests/fuzz/fuzz_input.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/directory_listing.h"
#include "tv/driver/headless_driver.h"

namespace lorven {
namespace {

using namespace lorven::tv;
namespace fs = std::filesystem;
using namespace lorven::fuzz;

// Input layout. Byte 0: bit 0 capitals by the table (else by the rules),
// bit 1 a file opened from the command line, bits 2..3 which one, bit 4 a
// LORVEN.CAP beside the program. Then one step per byte, an index (mod the
// step count) into kKeys, then kCommands, then the other steps (click,
// double click, wheel up, wheel down, drag, idle, resize); a mouse step
// takes two more bytes for x and y (a drag four), a resize two for the
// width and height.

// ---- The scratch program directory ----------------------------------------

struct ScratchFile {
    const char* name;
    std::string text;
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Require(in.good(), "the manual can be read from the source tree");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the scratch directory, as each input starts with it.
const std::vector<ScratchFile>& ScratchFiles() {
    static const std::vector<ScratchFile> files = {
        {"LORVEN.DOC", ReadWhole(fs::path(LORVEN_SOURCE_DIR) / "doc" / "LORVEN.DOC")},
        {"DEMO.PAS",
         "program Demo;\r\nuses Crt;\r\nvar Count, total: integer;\r\nprocedure Show(s: string);\r\nbegin\r\n"
         "writeln(s)\r\nend;\r\nbegin\r\nfor count:=1 to 3 do Show('it''s');\r\nTotal:=COUNT*2;\r\nend.\r\n"},
        {"UNIT1.PAS",
         "unit Unit1;\ninterface\nfunction F(x: real): real;\nimplementation\n"
         "function F(x: real): real;\nbegin F:=x*x end;\nend.\n"},
        {"NOTES.TXT", "notes, not Pascal\n\tA tab\x01 and a control byte\n"},
        {"EMPTY.PAS", ""},
        {"LONG.PAS", "begin x:=" + std::string(600, '+') + "1;\n" + std::string(300, 'y') + "\nend.\n"},
        {"SUB/INNER.PAS", "begin\nend.\n"},
    };
    return files;
}

constexpr const char* kCommandLineFiles[] = {"DEMO.PAS", "LONG.PAS", "EMPTY.PAS", "NOTES.TXT"};
constexpr const char* kDictionary = "Count\r\nShow\r\nWriteLn\r\n";

const std::string& ScratchDirectory() {
    static const std::string path = fuzz::NewScratchDirectory("desktop");
    return path;
}

void RemoveScratchDirectory() { fuzz::RemoveTree(ScratchDirectory()); }

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    Require(out.good(), "a scratch file can be written");
}

// Empties the scratch directory of whatever the last input made and writes
// its files afresh.
void RestoreScratchDirectory(bool withDictionary) {
    const fs::path root = ScratchDirectory();
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    fs::create_directory(root / "SUB");
    for (const ScratchFile& file : ScratchFiles()) WriteFile(root / file.name, file.text);
    if (withDictionary) WriteFile(root / "LORVEN.CAP", kDictionary);
}

// Whether `path`, taken against the current directory, lies in the scratch
// directory.
bool InScratch(const fs::path& path) {
    std::error_code ec;
    const std::string full = fs::weakly_canonical(fs::absolute(path, ec), ec).native();
    const std::string& root = ScratchDirectory();
    return !ec && (full == root || full.starts_with(root + "/"));
}

// ---- Script steps ---------------------------------------------------------

// The keys a step may press; the printable ones type themselves. No '/', so
// nothing typed names a file outside the directory a dialog shows.
constexpr uint16_t kKeys[] = {
    kbEnter, kbEsc,  kbTab,  kbShiftTab, kbUp,   kbDown, kbLeft, kbRight, kbPgUp,  kbPgDn, kbHome,
    kbEnd,   kbF1,   kbF3,   kbF5,       kbF6,   kbF10,  kbAltX, kbAltF3, kbSpace, kbBack, kbCtrlY,
    kbDel,   kbAltF, kbAltW, kbAltC,     kbAltA, kbAltT, kbAltO, kbAltN,  kbAltK,  kbAltR, kbAltP,
    kbAltS,  kbAltB, kbAltL, kbAltI,     kbAltE, kbAltY, kbAlt1, kbAlt2,  'o',     'c',    't',
    'l',     'r',    'p',    'x',        'y',    'n',    'v',    'm',     'z',     'b',    'D',
    'E',     'M',    'O',    '.',        '0',    '1',    '5',    '9',     '*',     '?',    ' ',
};
constexpr size_t kKeyCount = std::size(kKeys);

constexpr uint16_t kCommands[] = {
    cmOpenSource,     cmChangeDirectory,     cmTileWindows, cmCascadeWindows, cmOptions,    cmFormatSource,
    cmCopyright,      cmCapitalizationRules, cmOmbudsman,   cmPunctuation,    cmViewManual, cmMakePrintableCopy,
    cmProductSupport, cmReplaceOriginal,     cmClose,       cmNext,           cmZoom,
};
constexpr size_t kCommandCount = std::size(kCommands);

enum OtherStep : uint8_t { kClick, kDoubleClick, kWheelUp, kWheelDown, kDrag, kIdle, kResize, kOtherSteps };
constexpr size_t kStepCount = kKeyCount + kCommandCount + kOtherSteps;
constexpr int kMaxSteps = 300;

// A point on the screen as it will be when the step is reached; a point
// left over from a larger screen is harmless, so the bounds are loose.
int Coordinate(ByteReader& in, int limit) { return in.Next() % limit; }

void PushOtherStep(HeadlessDriver& screen, ByteReader& in, OtherStep step) {
    constexpr int kMaxWidth = 120;
    constexpr int kMaxHeight = 50;
    if (step == kIdle) {
        screen.PushIdle();
        return;
    }
    if (step == kResize) {
        const int width = 40 + in.Next() % (kMaxWidth - 40 + 1);
        screen.PushResize(width, 12 + in.Next() % (kMaxHeight - 12 + 1));
        return;
    }
    const int x = Coordinate(in, kMaxWidth);
    const int y = Coordinate(in, kMaxHeight);
    switch (step) {
        case kClick: screen.PushClick(x, y); break;
        case kDoubleClick: screen.PushDoubleClick(x, y); break;
        case kWheelUp: PushWheel(screen, x, y, mwUp); break;
        case kWheelDown: PushWheel(screen, x, y, mwDown); break;
        default: screen.PushDrag(x, y, Coordinate(in, kMaxWidth), Coordinate(in, kMaxHeight)); break;
    }
}

void PushStep(HeadlessDriver& screen, ByteReader& in) {
    const size_t step = in.Next() % kStepCount;
    if (step < kKeyCount) {
        screen.PushKey(kKeys[step], kKeys[step] == kbShiftTab ? kbShift : 0);
    } else if (step < kKeyCount + kCommandCount) {
        screen.PushCommand(kCommands[step - kKeyCount]);
    } else {
        PushOtherStep(screen, in, static_cast<OtherStep>(step - kKeyCount - kCommandCount));
    }
}

// Esc closes menus, dialogs, lists and boxes. Two questions of a format
// run come again until they get one answer: the Capitalize box's Esc asks
// whether to stop, which only Yes (Enter, on the focused button) ends, and
// "Continue processing?" on an invalid character, asked for each one, ends
// the run only on No (Alt-N). Alt-X then ends the program, and Esc and
// Enter answer any box that quitting brings up.
void PushClosingTail(HeadlessDriver& screen) {
    for (int i = 0; i < 30; ++i) screen.PushKey(kbEsc);
    for (int i = 0; i < 20; ++i) {
        screen.PushKey(kbEsc);
        screen.PushKey(kbEnter);
        screen.PushKey(kbAltN);
    }
    for (int i = 0; i < 10; ++i) {
        screen.PushKey(kbAltX);
        screen.PushKey(kbEsc);
        screen.PushKey(kbEnter);
    }
}

// ---- Promises checked between steps -----------------------------------------

struct SourceView {
    const TSourceWindow* window;
    const TSourceViewer* viewer;
};

std::vector<SourceView> SourceViews(TDeskTop& desk) {
    std::vector<SourceView> views;
    for (TView* v : desk.Views()) {
        auto* window = dynamic_cast<TSourceWindow*>(v);
        if (window == nullptr) continue;
        const TSourceViewer* viewer = nullptr;
        for (TView* inner : window->Views())
            if (auto* found = dynamic_cast<TSourceViewer*>(inner)) viewer = found;
        Require(viewer != nullptr, "a source window holds its viewer");
        views.push_back({window, viewer});
    }
    return views;
}

// From the application down, each group's current view is one of its own.
void CheckCurrentChain(TGroup& app) {
    for (TGroup* group = &app; group != nullptr && group->current != nullptr;) {
        TView* current = group->current;
        const std::vector<TView*>& views = group->Views();
        Require(current->owner == group && std::find(views.begin(), views.end(), current) != views.end(),
                "a group's current view is inserted in the group");
        group = dynamic_cast<TGroup*>(current);
    }
}

bool ModalViewOpen(TDeskTop& desk) {
    return std::any_of(desk.Views().begin(), desk.Views().end(), [](const TView* v) { return v->GetState(sfModal); });
}

// The scroll position and limits of a viewer at rest: not checked while a
// box is up, since a box may come in the middle of a refresh.
void CheckViewer(const TSourceViewer& viewer) {
    Require(viewer.limit.x == viewer.Lines.LongestLine && viewer.limit.y == static_cast<int>(viewer.Lines.Items.size()),
            "a viewer's limit is the size of its lines");
    Require(viewer.delta.x >= 0 && viewer.delta.x <= std::max(0, viewer.limit.x - viewer.size.x),
            "a viewer's column is within its limit");
    Require(viewer.delta.y >= 0 && viewer.delta.y <= std::max(0, viewer.limit.y - viewer.size.y),
            "a viewer's top line is within its limit");
}

class Session {
public:
    Session(HeadlessDriver& screen, TFormatApp& app) : screen_(screen), app_(app) {}

    void Check() {
        TDeskTop& desk = *app_.DeskTop();
        CheckCurrentChain(app_);
        const ShellState& shell = app_.Shell();
        Require(shell.NextWindowNumber >= lastNextNumber_, "window numbers are never lowered");
        lastNextNumber_ = shell.NextWindowNumber;
        const std::vector<SourceView> views = SourceViews(desk);
        const bool atRest = !ModalViewOpen(desk);
        std::set<int> numbers;
        bool activeShown = shell.ActiveFileName.empty();
        for (const SourceView& v : views) {
            Require(v.window->number < shell.NextWindowNumber && numbers.insert(v.window->number).second,
                    "each source window has a number of its own");
            activeShown = activeShown || v.viewer->FileName == shell.ActiveFileName;
            if (atRest) CheckViewer(*v.viewer);
        }
        Require(activeShown, "the active file is the file of an open viewer");
        KeepInScratch(views);
    }

private:
    // A script that takes the program out of the scratch directory (the
    // directory dialog, the file dialog's parent entries) could format or
    // replace files elsewhere: its remaining steps give way to the tail.
    void KeepInScratch(const std::vector<SourceView>& views) {
        if (left_) return;
        bool inside = InScratch(CurrentDirectory());
        for (const SourceView& v : views) inside = inside && InScratch(v.viewer->FileName);
        if (inside) return;
        left_ = true;
        screen_.Discard();
        PushClosingTail(screen_);
    }

    HeadlessDriver& screen_;
    TFormatApp& app_;
    int lastNextNumber_ = 1;
    bool left_ = false;
};

// The screen as a hanging script left it, for the report.
void PrintScreen(TFormatApp& app, HeadlessDriver& screen) {
    app.Flush();
    for (int y = 0; y < screen.Height(); ++y) std::fprintf(stderr, "|%s|\n", screen.Row(y).c_str());
}

void PushScript(HeadlessDriver& screen, ByteReader& in, Session& session) {
    screen.PushAction([&session] { session.Check(); });
    for (int steps = 0; steps < kMaxSteps && !in.AtEnd(); ++steps) {
        PushStep(screen, in);
        screen.PushAction([&session] { session.Check(); });
    }
    PushClosingTail(screen);
}

void RunDesktop(ByteReader& in) {
    const uint8_t header = in.Next();
    Enter(ScratchDirectory());
    RestoreScratchDirectory((header & 0x10) != 0);
    const ProgramFiles files(ScratchDirectory() + "/lorven");
    Settings settings;
    settings.Options.CapitalsBy = (header & 1) != 0 ? kCapitalsByTable : kCapitalsByRules;
    HeadlessDriver screen(80, 25);
    {
        TFormatApp app(screen, settings, files);
        Session session(screen, app);
        PushScript(screen, in, session);
        try {
            if ((header & 2) != 0) app.OpenCommandLineFile({kCommandLineFiles[(header >> 2) & 3]});
            app.Run();
        } catch (const std::runtime_error&) {
            PrintScreen(app, screen);
            Require(false, "the program ends when the script runs out");
        }
        screen.Discard();
    }
    Enter(StartDirectory());
}

}  // namespace
}  // namespace lorven

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    lorven::fuzz::StartDirectory();
    lorven::ScratchDirectory();
    lorven::ScratchFiles();
    std::atexit(lorven::RemoveScratchDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lorven::ByteReader in(data, size);
    lorven::RunDesktop(in);
    return 0;
}
