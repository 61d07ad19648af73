// The terminal output writer: cell diffing, cursor moves, colour changes and
// code page 437 glyphs as UTF-8.
#include "tv/driver/terminal_writer.h"

#include <array>

#include "tv/driver/cp437_table.h"

namespace lorven::tv {
namespace {

// Attribute colours count blue = 1, red = 4; ANSI counts red = 1, blue = 4.
constexpr std::array<int, 8> kAnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};

// Bit 3 selects the bright range and the low three bits go through the table: attribute colour 12
// gives 90 + 1 = 91, bright red.
int ForegroundCode(int color) { return (color < 8 ? 30 : 90) + kAnsiColor[color & 7]; }
int BackgroundCode(int color) { return (color < 8 ? 40 : 100) + kAnsiColor[color & 7]; }

// Light gray, white and the bright colours but dark gray.
bool IsLight(int color) { return color == 7 || color > 8; }

}  // namespace

// sent_ takes its size from cells_, which works because cells_ is declared first in the class.
TerminalWriter::TerminalWriter(int width, int height, ColorMode mode)
    : width_(width), height_(height), mode_(mode), cells_(static_cast<size_t>(width * height)), sent_(cells_.size()) {}

void TerminalWriter::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<size_t>(width * height), TScreenCell{});
    sent_.assign(cells_.size(), TScreenCell{});
    // Both buffers are now blank and compare equal, so without this the next Render would skip
    // every untouched cell and leave old text on the terminal.
    Invalidate();
}

void TerminalWriter::Invalidate() {
    sentValid_ = false;
    // -1 matches no real column, row, attribute or visibility, so the next use of each sends its
    // full sequence.
    termX_ = termY_ = termAttr_ = termCursorVisible_ = -1;
    sentCursorX_ = sentCursorY_ = -1;
}

void TerminalWriter::SetCursor(int x, int y, bool visible) {
    cursorX_ = x;
    cursorY_ = y;
    cursorVisible_ = visible;
}

std::string TerminalWriter::Render() {
    std::string out;
    // Clears leftover bold or reverse video, which the colour codes from setAttr would not switch
    // off.
    if (!sentValid_) out += "\x1b[0m";
    bool changed = false;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y * width_ + x);
            if (sentValid_ && cells_[i] == sent_[i]) continue;
            moveTo(x, y, out);
            setAttr(cells_[i].attr, out);
            out += Cp437ToUtf8(cells_[i].ch);
            // Autowrap is off: the cursor stays on the last column.
            termX_ = x + 1 < width_ ? x + 1 : -1;
            sent_[i] = cells_[i];
            // Writing a cell drags the terminal's cursor along, so appendCursor must put a visible
            // one back.
            changed = true;
        }
    }
    sentValid_ = true;
    appendCursor(changed, out);
    return out;
}

void TerminalWriter::moveTo(int x, int y, std::string& out) {
    // After a glyph the cursor already stands on the next cell, so a run of changed cells needs
    // only one move.
    if (termY_ == y && termX_ == x) return;
    // Moving from column 5 to 8 sends "\x1b[3C"; an unknown column (-1) falls through to absolute
    // addressing, which counts from 1.
    if (termY_ == y && termX_ >= 0 && x > termX_) {
        const int gap = x - termX_;
        out += gap == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(gap) + "C";
    } else {
        out += "\x1b[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
    }
    termX_ = x;
    termY_ = y;
}

void TerminalWriter::setAttr(uint8_t attr, std::string& out) {
    if (termAttr_ == attr) return;
    const int fg = attr & 0x0F;
    const int bg = attr >> 4;
    if (mode_ == ColorMode::Monochrome) {
        const bool reverse = IsLight(bg);
        const bool bold = !reverse && fg >= 8;
        // Each sequence starts with 0 to drop the previous bold or reverse: 0x70 gives reverse,
        // 0x1F bold and 0x17 plain text.
        out += reverse ? "\x1b[0;7m" : bold ? "\x1b[0;1m" : "\x1b[0m";
    } else if (termAttr_ < 0) {
        out += "\x1b[" + std::to_string(ForegroundCode(fg)) + ';' + std::to_string(BackgroundCode(bg)) + 'm';
    } else {
        // Only the half that changed.
        std::string codes;
        // Going from 0x1F to 0x1E sends just 93. At least one half differs here, so codes is never
        // empty; an empty list would reset all attributes.
        if ((termAttr_ & 0x0F) != fg) codes += std::to_string(ForegroundCode(fg));
        if ((termAttr_ >> 4) != bg) {
            if (!codes.empty()) codes += ';';
            codes += std::to_string(BackgroundCode(bg));
        }
        out += "\x1b[" + codes + 'm';
    }
    termAttr_ = attr;
}

void TerminalWriter::appendCursor(bool changed, std::string& out) {
    const bool moved = sentCursorX_ != cursorX_ || sentCursorY_ != cursorY_;
    // A hidden cursor is not moved; its position is sent once it is shown again.
    if (cursorVisible_ && (changed || moved || termCursorVisible_ != 1)) {
        moveTo(cursorX_, cursorY_, out);
        sentCursorX_ = cursorX_;
        sentCursorY_ = cursorY_;
    }
    const int visible = cursorVisible_ ? 1 : 0;
    if (termCursorVisible_ != visible) out += visible ? "\x1b[?25h" : "\x1b[?25l";
    termCursorVisible_ = visible;
}

}  // namespace lorven::tv
