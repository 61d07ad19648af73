// A small program on the terminal driver alone, for the tmux test: it shows
// code page 437 glyphs, the last key and mouse event it received, the
// clicked cells and the screen size, and exits in the ways a program can.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tv/driver/terminal_driver.h"

namespace lorven::tv {
namespace {

// Opens the terminal, draws one full frame and then repeats a cycle: wait for an event, let Probe
// record it, redraw everything and flush. Probe keeps the last key, the last mouse event and the
// clicked cells as its state, and Draw rebuilds the whole screen from them. The loop ends when
// Handle returns false. Command-line options can also have the process id and the time to the
// first frame written to files.
constexpr uint8_t kFrameAttr = 0x1F;
constexpr uint8_t kTextAttr = 0x1E;

class Probe {
public:
    explicit Probe(ScreenDriver& screen) : screen_(screen) {}

    // Handles one event; false when the probe should end normally.
    bool Handle(const TEvent& ev) {
        if (ev.what == evKeyDown) return HandleKey(ev.keyDown);
        // Marks are cell positions on the old screen, so a new size drops them.
        if (ev.what == evCommand && ev.message.command == cmScreenResized) marks_.clear();
        if ((ev.what & evMouse) != 0) HandleMouse(ev);
        return true;
    }

    // Later writes win, so the order counts: corners replace the crossings of the edges, the size
    // text covers part of the top edge, and click marks lie over everything else.
    void Draw() {
        const int w = screen_.Width();
        const int h = screen_.Height();
        std::vector<TScreenCell>& cells = screen_.Cells();
        // Sizes the buffer as well as clearing it. Put checks against the screen's width and
        // height, not the vector's length, so this must come before the first Put.
        cells.assign(static_cast<size_t>(w * h), TScreenCell{' ', kTextAttr});
        for (int x = 0; x < w; ++x) {
            Put(x, 0, 0xCD, kFrameAttr);
            Put(x, h - 1, 0xCD, kFrameAttr);
        }
        for (int y = 0; y < h; ++y) {
            Put(0, y, 0xBA, kFrameAttr);
            Put(w - 1, y, 0xBA, kFrameAttr);
        }
        Put(0, 0, 0xC9, kFrameAttr);
        Put(w - 1, 0, 0xBB, kFrameAttr);
        Put(0, h - 1, 0xC8, kFrameAttr);
        Put(w - 1, h - 1, 0xBC, kFrameAttr);
        Text(2, 0, " size " + std::to_string(w) + "x" + std::to_string(h) + " ", kFrameAttr);
        // The four rows show every byte except 0x00 and the range 0x20 to 0x7E. The longest hold
        // 48 glyphs from column 10, ending at column 57.
        Glyphs(2, 0x01, 0x20, true);
        Glyphs(3, 0xB0, 0xE0, false);
        Glyphs(4, 0x80, 0xB0, false);
        Glyphs(5, 0xE0, 0x100, false);
        Text(2, 7, "key: " + key_, kTextAttr);
        Text(2, 8, "mouse: " + mouse_, kTextAttr);
        for (const TPoint& p : marks_) Put(p.x, p.y, '*', kTextAttr);
    }

private:
    bool HandleKey(const KeyDownEvent& key) {
        // 'q' ends through main, which destroys the driver on return. 'x' calls std::exit, which
        // does not unwind the stack, so main's driver object is not destroyed on that path.
        if (key.keyCode == 'q') return false;
        // An immediate end from deep inside a run.
        if (key.keyCode == 'x') std::exit(3);
        char text[32];
        // An 'a' with no state bits set gives "0x0061 state 0x00".
        std::snprintf(text, sizeof text, "0x%04X state 0x%02X", key.keyCode, key.controlKeyState);
        key_ = text;
        return true;
    }

    void HandleMouse(const TEvent& ev) {
        const char* kind = ev.what == evMouseDown   ? "down"
                           : ev.what == evMouseUp   ? "up"
                           : ev.what == evMouseMove ? "move"
                                                    : "auto";
        mouse_ = std::string(kind) + " " + std::to_string(ev.mouse.where.x) + "," + std::to_string(ev.mouse.where.y) +
                 " buttons " + std::to_string(ev.mouse.buttons) + " wheel " + std::to_string(ev.mouse.wheel);
        // A wheel turn that arrives as a button press leaves no mark.
        if (ev.what == evMouseDown && ev.mouse.wheel == mwNone) marks_.push_back(ev.mouse.where);
    }

    void Put(int x, int y, uint8_t ch, uint8_t attr) {
        // Lets callers run past the edge of a small screen. Without the check on x, column 80 of
        // an 80-column screen would land in column 0 of the next row.
        if (x < 0 || y < 0 || x >= screen_.Width() || y >= screen_.Height()) return;
        screen_.Cells()[static_cast<size_t>(y * screen_.Width() + x)] = {ch, attr};
    }

    void Text(int x, int y, const std::string& text, uint8_t attr) {
        // One byte fills one cell; the cast keeps bytes from 0x80 up from turning negative.
        for (char c : text) Put(x++, y, static_cast<uint8_t>(c), attr);
    }

    // Bytes FROM..TO-1 on row Y, with 127 after them when WITH_DEL.
    void Glyphs(int y, int from, int to, bool withDel) {
        int x = 2;
        Text(x, y, "glyphs: ", kTextAttr);
        // Steps over the eight characters of the label, so the glyphs start at column 10.
        x += 8;
        for (int b = from; b < to; ++b) Put(x++, y, static_cast<uint8_t>(b), kTextAttr);
        if (withDel) Put(x, y, 0x7F, kTextAttr);
    }

    ScreenDriver& screen_;
    std::string key_ = "none";
    std::string mouse_ = "none";
    std::vector<TPoint> marks_;
};

void WriteFile(const char* path, const std::string& text) {
    // A file that cannot be opened is skipped silently, and the probe runs on.
    if (FILE* f = std::fopen(path, "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
}

}  // namespace
}  // namespace lorven::tv

// Options: --timing FILE (microseconds to the first full frame), --pid FILE.
int main(int argc, char** argv) {
    using namespace lorven::tv;
    // Taken first, so the measured time includes reading the options and opening the terminal.
    const auto start = std::chrono::steady_clock::now();
    const char* timingFile = nullptr;
    // Options come in pairs with their value: a last option without one is ignored, as is a pair
    // with an unknown name.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--timing") timingFile = argv[i + 1];
        // Written before the terminal is opened, so the id is there even if opening fails.
        if (option == "--pid") WriteFile(argv[i + 1], std::to_string(getpid()));
    }
    std::string error;
    std::unique_ptr<TerminalDriver> driver = TerminalDriver::Open(error);
    if (!driver) {
        std::fprintf(stderr, "tv_probe: %s\n", error.c_str());
        return 1;
    }
    Probe probe(*driver);
    probe.Draw();
    driver->Flush();
    if (timingFile != nullptr) {
        // Read only after Flush has returned, so the first frame counts in full.
        const auto elapsed = std::chrono::steady_clock::now() - start;
        WriteFile(timingFile, std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
    }
    TEvent ev;
    while (true) {
        // Without an event there is nothing to record or redraw, so it goes back to waiting.
        if (!driver->GetEvent(ev, -1)) continue;
        if (!probe.Handle(ev)) break;
        probe.Draw();
        driver->Flush();
    }
    return 0;
}
