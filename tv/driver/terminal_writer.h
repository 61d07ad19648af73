// The terminal output writer: a back buffer and the cells last sent, turned
// into the shortest byte string that makes the terminal show the back buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/driver/screen_driver.h"

namespace lorven::tv {

enum class ColorMode {
    Color16,     // attr colours as ANSI 30-37/90-97 and 40-47/100-107
    Monochrome,  // light backgrounds as reverse video, bright text as bold
};

class TerminalWriter {
public:
    TerminalWriter(int width, int height, ColorMode mode);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::vector<TScreenCell>& Cells() { return cells_; }

    // New size: blank cells, and the next Render sends the whole screen.
    void Resize(int width, int height);
    // The terminal's contents are unknown (after a suspend): the next Render
    // sends every cell.
    void Invalidate();
    void SetCursor(int x, int y, bool visible);

    // The bytes that bring the terminal from the last sent state to the back
    // buffer and cursor; empty when nothing changed.
    std::string Render();

private:
    void moveTo(int x, int y, std::string& out);
    void setAttr(uint8_t attr, std::string& out);
    void appendCursor(bool changed, std::string& out);

    int width_;
    int height_;
    ColorMode mode_;
    std::vector<TScreenCell> cells_;
    std::vector<TScreenCell> sent_;
    bool sentValid_ = false;
    // What the terminal is known to be in; -1 for unknown.
    int termX_ = -1;
    int termY_ = -1;
    int termAttr_ = -1;
    int termCursorVisible_ = -1;
    int cursorX_ = 0;
    int cursorY_ = 0;
    bool cursorVisible_ = false;
    int sentCursorX_ = -1;
    int sentCursorY_ = -1;
};

}  // namespace lorven::tv
