// libFuzzer target over the file and directory dialogs: the name masks,
// shown names and paths they rest on, and scripted keys and clicks on each
// dialog run headless over a scratch directory made at start-up.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_input.h"
#include "tv/application.h"
#include "tv/chdir_dialog.h"
#include "tv/desk_top.h"
#include "tv/dir_list_box.h"
#include "tv/directory_listing.h"
#include "tv/driver/headless_driver.h"
#include "tv/file_dialog.h"
#include "tv/file_list.h"

namespace lorven {
namespace {

using namespace lorven::tv;
namespace fs = std::filesystem;
using namespace lorven::fuzz;

// Input layout. Byte 0 even: names and paths; byte 1 is the length of the
// name, the rest the mask. Byte 0 odd: a dialog script; byte 1 even picks
// the file dialog, odd the directory dialog; then one step per byte, an
// index (mod the table size) into kKeys followed by the mouse steps (click,
// double click, wheel up, wheel down), a mouse step taking two more bytes
// for x and y.

// ---- Names and paths ------------------------------------------------------

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `name` matches one pattern: row[j] tells whether the name read so
// far matches the first j pattern bytes.
bool ModelMatchesPattern(std::string_view name, std::string_view pattern) {
    std::vector<bool> row(pattern.size() + 1, false);
    row[0] = true;
    for (size_t j = 0; j < pattern.size(); ++j) row[j + 1] = row[j] && pattern[j] == '*';
    for (const char c : name) {
        std::vector<bool> next(pattern.size() + 1, false);
        for (size_t j = 0; j < pattern.size(); ++j) {
            const char p = pattern[j];
            next[j + 1] = p == '*' ? next[j] || row[j + 1] : row[j] && (p == '?' || FoldAscii(p) == FoldAscii(c));
        }
        row = std::move(next);
    }
    return row.back();
}

// Whether `name` matches a mask of patterns split at ';', the blanks around
// each pattern not counting.
bool ModelMatchesMask(std::string_view name, std::string_view mask) {
    bool anyPattern = false;
    while (true) {
        const size_t semicolon = mask.find(';');
        std::string_view pattern = mask.substr(0, semicolon);
        while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
        while (!pattern.empty() && pattern.back() == ' ') pattern.remove_suffix(1);
        if (!pattern.empty()) {
            anyPattern = true;
            if (ModelMatchesPattern(name, pattern)) return true;
        }
        if (semicolon == std::string_view::npos) return !anyPattern;
        mask.remove_prefix(semicolon + 1);
    }
}

bool IsPrintableAscii(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

void CheckDisplayName(std::string_view name) {
    const std::string shown = DisplayName(name);
    Require(shown.size() <= name.size(), "a shown name is no longer than the name");
    bool printable = true;
    for (const char c : name) printable = printable && IsPrintableAscii(static_cast<unsigned char>(c));
    Require(!printable || shown == name, "a printable ASCII name is shown as it is");
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        Require(IsPrintableAscii(byte) || byte >= 0x80, "a shown name holds no control byte");
    }
}

void CheckNormalizePath(std::string_view path) {
    const std::string result = NormalizePath(path, "/base/dir");
    Require(!result.empty() && result[0] == '/', "a normalized path is absolute");
    Require(result.find("//") == std::string::npos, "a normalized path has no doubled '/'");
    Require(result == "/" || result.back() != '/', "a normalized path has no trailing '/'");
    for (size_t start = 1; start < result.size();) {
        const size_t end = std::min(result.find('/', start), result.size());
        const std::string_view part = std::string_view(result).substr(start, end - start);
        Require(part != "." && part != "..", "a normalized path has no '.' or '..' part");
        start = end + 1;
    }
    Require(NormalizePath(result, "/other") == result, "normalizing a normalized path keeps it");
}

// The first byte splits the rest into a name and a mask.
void FuzzNames(ByteReader& in) {
    const uint8_t split = in.Next();
    const std::string_view rest = in.Rest();
    const std::string_view name = rest.substr(0, std::min<size_t>(split, rest.size()));
    const std::string_view mask = rest.substr(name.size());
    Require(MatchesMask(name, mask) == ModelMatchesMask(name, mask), "MatchesMask agrees with the model");
    CheckDisplayName(rest);
    CheckNormalizePath(name);
    CheckNormalizePath(mask);
}

// ---- Dialog scripts -------------------------------------------------------

void MakeFile(const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    Require(f != nullptr, "a scratch file can be made");
    std::fclose(f);
}

// A directory under /tmp with what a file list must cope with; removed at exit.
std::string MakeScratchDirectory() {
    const fs::path root = fuzz::NewScratchDirectory("dialogs");
    for (const char* dir : {"alpha", "alpha/inner", "Beta", "gamma dir"}) fs::create_directory(root / dir);
    for (const char* file : {"main.pas", "Unit1.PAS", "lib.Pas", "alpha/inner/deep.pas", "notes.txt", "readme",
                             ".hidden.pas", "with blank.pas", "bad\xff\xfe.pas", "star*.pas"}) {
        MakeFile(root / file);
    }
    MakeFile(root / (std::string(196, 'L') + ".pas"));  // 200 bytes
    fs::create_symlink("nowhere", root / "dangling.pas");
    fs::create_directory_symlink("alpha", root / "to-alpha");
    return root.native();
}

// The scratch directory the dialogs open in.
const std::string& ScratchDirectory() {
    static const std::string path = MakeScratchDirectory();
    return path;
}

void RemoveScratchDirectory() { fuzz::RemoveTree(ScratchDirectory()); }

class FuzzApp : public TApplication {
public:
    explicit FuzzApp(ScreenDriver& driver) : TApplication(driver) { InitViews(); }
};

// The keys a script step may press; the printable ones type themselves.
constexpr uint16_t kKeys[] = {
    kbUp,    kbDown,  kbLeft, kbRight, kbPgUp, kbPgDn, kbHome, kbEnd,  kbTab,  kbShiftTab, kbEnter, kbEsc, kbBack,
    kbCtrlY, kbSpace, kbAltN, kbAltF,  kbAltT, kbAltO, kbAltC, kbAltR, kbAltK, kbDel,      'a',     'b',   'L',
    'm',     'p',     's',    'P',     'A',    'S',    '.',    '/',    '*',    '?',        '~',     ' ',
};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];
enum MouseStep : uint8_t { kClick, kDoubleClick, kWheelUp, kWheelDown, kMouseSteps };
constexpr int kMaxSteps = 300;
constexpr int kClosingEscapes = 20;

// One step from the table: a key, or a mouse step at a point the next two
// bytes give.
void PushStep(HeadlessDriver& screen, ByteReader& in) {
    const size_t step = in.Next() % (kKeyCount + kMouseSteps);
    if (step < kKeyCount) {
        screen.PushKey(kKeys[step], kKeys[step] == kbShiftTab ? kbShift : 0);
        return;
    }
    const int x = in.Next() % screen.Width();
    const int y = in.Next() % screen.Height();
    switch (step - kKeyCount) {
        case kClick: screen.PushClick(x, y); break;
        case kDoubleClick: screen.PushDoubleClick(x, y); break;
        case kWheelUp: PushWheel(screen, x, y, mwUp); break;
        default: PushWheel(screen, x, y, mwDown); break;
    }
}

void CheckList(const TListViewer& list) {
    Require(list.range >= 0, "a list's range is not negative");
    Require(list.topItem >= 0, "a list's top item is not negative");
    if (list.range == 0) return;
    Require(list.focused >= 0 && list.focused < list.range, "a list's focused item is in its range");
    Require(list.topItem <= list.focused && list.focused < list.topItem + list.size.y * list.numCols,
            "a list's focused item is in view");
}

// The dialog a script runs on and the list whose invariants it checks.
struct DialogUnderTest {
    std::unique_ptr<TDialog> dialog;
    const TListViewer* list = nullptr;
};

DialogUnderTest MakeDialog(bool fileDialog) {
    if (fileDialog) {
        auto files = std::make_unique<TFileDialog>("*.PAS", "Open Source File", "~N~ame", fdOpenButton, 100);
        const TListViewer* list = files->fileList;
        return {std::move(files), list};
    }
    auto dirs = std::make_unique<TChDirDialog>(cdNormal, 101);
    const TListViewer* list = dirs->dirList;
    return {std::move(dirs), list};
}

// The steps the input gives, each followed by a look at `list`, then Esc
// keys enough to close nested modal views (message boxes, history lists)
// and the dialog itself.
void PushScript(HeadlessDriver& screen, ByteReader& in, const TListViewer& list) {
    for (int steps = 0; steps < kMaxSteps && !in.AtEnd(); ++steps) {
        PushStep(screen, in);
        screen.PushAction([&list] { CheckList(list); });
    }
    for (int i = 0; i < kClosingEscapes; ++i) screen.PushKey(kbEsc);
}

void ExecuteToEnd(TApplication& app, TDialog& dialog) {
    try {
        app.DeskTop()->ExecView(&dialog);
    } catch (const std::runtime_error&) {
        Require(false, "the dialog ends when the script runs out");
    }
}

// The next byte picks the dialog, the rest make its script. The dialog
// opens in the scratch directory.
void FuzzDialog(ByteReader& in) {
    Enter(ScratchDirectory());
    HeadlessDriver screen(80, 25);
    FuzzApp app(screen);
    const DialogUnderTest underTest = MakeDialog(in.Next() % 2 == 0);
    PushScript(screen, in, *underTest.list);
    ExecuteToEnd(app, *underTest.dialog);
    screen.Discard();
    Enter(StartDirectory());  // the directory dialog's OK changes it
}

}  // namespace
}  // namespace lorven

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    ::unsetenv("HOME");  // '~' stays a plain name
    lorven::fuzz::StartDirectory();
    lorven::ScratchDirectory();
    std::atexit(lorven::RemoveScratchDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lorven::ByteReader in(data, size);
    if (in.Next() % 2 == 0) {
        lorven::FuzzNames(in);
    } else {
        lorven::FuzzDialog(in);
    }
    return 0;
}
