// The terminal input parser: bytes and elapsed time in, key and mouse
// events out, with no terminal attached, so it is tested directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/driver/terminal_key_table.h"
#include "tv/events.h"

namespace lorven::tv {

class TerminalInput {
public:
    // A lone Esc is taken as the Esc key after this long without a further byte.
    static constexpr int kEscDelayMs = 100;
    // A held mouse button repeats evMouseAuto after the first delay, then
    // at the repeat interval.
    static constexpr int kAutoDelayMs = 400;
    static constexpr int kAutoRepeatMs = 100;
    // Two presses of one button on one cell within this time are a double click.
    static constexpr int kDoubleClickMs = 300;

    // Events for these bytes; an incomplete sequence at the end is kept
    // for the next call.
    std::vector<TEvent> feed(std::string_view bytes);
    // Lets MS milliseconds pass: a kept sequence that timed out is decided
    // (a lone Esc becomes kbEsc) and a held button repeats.
    std::vector<TEvent> tick(int ms);
    // Milliseconds until tick() would give an event; -1 when nothing waits
    // on time.
    int nextTimeoutMs() const;

private:
    void parse(bool final, std::vector<TEvent>& out);
    // Skips the rest of an overlong sequence; returns the bytes skipped.
    size_t discard(std::string_view in);
    // Each parse step returns the bytes it used; 0 means it needs more
    // (never when FINAL, which drops what cannot complete).
    size_t parseOne(std::string_view in, bool final, std::vector<TEvent>& out);
    size_t parseEscape(std::string_view in, bool final, std::vector<TEvent>& out);
    size_t parseSequence(std::string_view in, size_t pos, bool alt, bool final, std::vector<TEvent>& out);
    size_t parseCsi(std::string_view in, size_t pos, bool alt, bool final, std::vector<TEvent>& out);
    size_t parseSs3(std::string_view in, size_t pos, bool alt, bool final, std::vector<TEvent>& out);
    size_t parseUtf8(std::string_view in, bool final, std::vector<TEvent>& out);
    void sequenceKey(std::string_view form, int modifier, bool alt, std::vector<TEvent>& out) const;
    // A mouse report: button code as xterm encodes it, 1-based cell.
    void mouse(int code, int x, int y, bool release, std::vector<TEvent>& out);

    std::string pending_;
    bool discarding_ = false;  // inside a sequence too long to keep
    int64_t clock_ = 0;
    int64_t pendingSince_ = 0;
    uint8_t buttons_ = 0;
    TPoint mouseWhere_;
    int64_t nextAuto_ = 0;
    int64_t lastPressAt_ = -kDoubleClickMs - 1;
    TPoint lastPressWhere_;
    uint8_t lastPressButton_ = 0;
};

}  // namespace lorven::tv
