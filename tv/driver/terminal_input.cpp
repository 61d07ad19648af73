// The terminal input parser: escape sequences, Alt prefixes, UTF-8 text and
// SGR mouse reports turned into events.
#include "tv/driver/terminal_input.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "tv/driver/cp437_table.h"

namespace lorven::tv {
namespace {

constexpr char kEsc = '\x1b';
// Longer CSI sequences are garbage; they are dropped instead of kept.
constexpr size_t kMaxSequence = 64;

TEvent KeyEvent(uint16_t code, uint8_t state = 0) {
    TEvent ev;
    ev.what = evKeyDown;
    ev.keyDown.keyCode = code;
    ev.keyDown.controlKeyState = state;
    return ev;
}

TEvent CharEvent(uint8_t ch) { return KeyEvent(ch == ' ' ? uint16_t{kbSpace} : ch); }

// Ctrl-letters carry the Ctrl state; Enter, Tab and Backspace are keys of their own.
uint8_t ControlByteState(uint16_t code) { return code == kbEnter || code == kbTab || code == kbBack ? 0 : kbCtrlShift; }

bool IsPrintable(char c) { return c >= 0x20 && c < 0x7F; }

// Splits "a;b;c" into numbers (an empty field is 0); nullopt if a field is
// not a number.
std::optional<std::vector<int>> Numbers(std::string_view text) {
    std::vector<int> values;
    while (true) {
        size_t end = text.find(';');
        std::string_view field = text.substr(0, end);
        int value = 0;
        if (!field.empty()) {
            auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
            if (ec != std::errc() || ptr != field.data() + field.size()) return std::nullopt;
        }
        values.push_back(value);
        if (end == std::string_view::npos) return values;
        text.remove_prefix(end + 1);
    }
}

uint8_t ButtonBit(int low) {
    switch (low) {
        case 0: return mbLeftButton;
        case 1: return mbMiddleButton;
        case 2: return mbRightButton;
        default: return 0;
    }
}

}  // namespace

std::vector<TEvent> TerminalInput::feed(std::string_view bytes) {
    std::vector<TEvent> out;
    if (bytes.empty()) return out;
    pending_.append(bytes);
    pendingSince_ = clock_;
    parse(false, out);
    return out;
}

std::vector<TEvent> TerminalInput::tick(int ms) {
    std::vector<TEvent> out;
    clock_ += std::max(ms, 0);
    if (!pending_.empty() && clock_ - pendingSince_ >= kEscDelayMs) parse(true, out);
    if (buttons_ != 0 && clock_ >= nextAuto_) {
        TEvent ev;
        ev.what = evMouseAuto;
        ev.mouse.where = mouseWhere_;
        ev.mouse.buttons = buttons_;
        out.push_back(ev);
        nextAuto_ = clock_ + kAutoRepeatMs;
    }
    return out;
}

int TerminalInput::nextTimeoutMs() const {
    int64_t wait = -1;
    auto consider = [&](int64_t at) {
        int64_t w = std::max<int64_t>(at - clock_, 0);
        wait = wait < 0 ? w : std::min(wait, w);
    };
    if (!pending_.empty()) consider(pendingSince_ + kEscDelayMs);
    if (buttons_ != 0) consider(nextAuto_);
    return static_cast<int>(wait);
}

void TerminalInput::parse(bool final, std::vector<TEvent>& out) {
    std::string_view in = pending_;
    size_t pos = 0;
    while ((pos += discard(in.substr(pos))) < in.size()) {
        size_t used = parseOne(in.substr(pos), final, out);
        if (used == 0) break;
        pos += used;
    }
    pending_.erase(0, pos);
}

size_t TerminalInput::discard(std::string_view in) {
    size_t i = 0;
    while (discarding_ && i < in.size()) {
        const auto ch = static_cast<uint8_t>(in[i]);
        if (ch >= 0x20 && ch <= 0x3F) {
            ++i;
            continue;
        }
        discarding_ = false;
        if (ch >= 0x40 && ch <= 0x7E) ++i;  // its final byte
    }
    return i;
}

size_t TerminalInput::parseOne(std::string_view in, bool final, std::vector<TEvent>& out) {
    const auto byte = static_cast<uint8_t>(in[0]);
    if (byte == 0x1B) return parseEscape(in, final, out);
    if (byte >= 0x80) return parseUtf8(in, final, out);
    if (IsPrintable(in[0])) {
        out.push_back(CharEvent(byte));
    } else if (uint16_t code = ControlByteKey(byte)) {
        out.push_back(KeyEvent(code, ControlByteState(code)));
    }
    return 1;
}

size_t TerminalInput::parseEscape(std::string_view in, bool final, std::vector<TEvent>& out) {
    if (in.size() < 2) {
        if (!final) return 0;
        out.push_back(KeyEvent(kbEsc));
        return 1;
    }
    const char c = in[1];
    if (c == '[' || c == 'O') {
        // Alt-O arrives as ESC O, which only the delay tells from SS3.
        if (c == 'O' && in.size() == 2 && final) {
            out.push_back(KeyEvent(kbAltO, kbAltShift));
            return 2;
        }
        return parseSequence(in, 1, false, final, out);
    }
    if (c == kEsc) {
        // ESC ESC [ ... is Alt with a sequence; a second ESC alone is its own key.
        if (in.size() < 3 && !final) return 0;
        if (in.size() >= 3 && (in[2] == '[' || in[2] == 'O')) return parseSequence(in, 2, true, final, out);
        out.push_back(KeyEvent(kbEsc));
        return 1;
    }
    if (IsPrintable(c)) {
        uint16_t code = AltCharKey(c);
        out.push_back(KeyEvent(code != 0 ? code : static_cast<uint16_t>(static_cast<uint8_t>(c)), kbAltShift));
        return 2;
    }
    if (uint16_t code = ControlByteKey(static_cast<uint8_t>(c))) {
        out.push_back(KeyEvent(code, ControlByteState(code) | kbAltShift));
        return 2;
    }
    out.push_back(KeyEvent(kbEsc));
    return 1;
}

size_t TerminalInput::parseSequence(std::string_view in, size_t pos, bool alt, bool final, std::vector<TEvent>& out) {
    return in[pos] == '[' ? parseCsi(in, pos + 1, alt, final, out) : parseSs3(in, pos + 1, alt, final, out);
}

size_t TerminalInput::parseCsi(std::string_view in, size_t pos, bool alt, bool final, std::vector<TEvent>& out) {
    // An incomplete sequence that timed out is dropped whole: it never
    // becomes text.
    const size_t incomplete = final ? in.size() : 0;
    if (pos < in.size() && in[pos] == '[') {  // Linux console F1..F5: ESC [ [ A
        if (pos + 1 >= in.size()) return incomplete;
        sequenceKey(in.substr(pos - 1, 3), 1, alt, out);
        return pos + 2;
    }
    size_t i = pos;
    for (; i < in.size(); ++i) {
        const auto ch = static_cast<uint8_t>(in[i]);
        if (ch >= 0x40 && ch <= 0x7E) break;
        if (ch < 0x20 || ch > 0x3F) return i;  // broken by another byte: dropped
        if (i - pos >= kMaxSequence) {
            discarding_ = true;
            return i;
        }
    }
    if (i == in.size()) return incomplete;
    const std::string_view params = in.substr(pos, i - pos);
    const char last = in[i];
    if (params.empty() && last == 'M') {
        // A terminal without SGR reports sends ESC [ M and three bytes,
        // each value + 32; they must not arrive as text.
        if (i + 3 >= in.size()) return incomplete;
        const auto value = [&](size_t k) { return static_cast<uint8_t>(in[i + k]) - 32; };
        const int code = value(1);
        mouse(code, value(2), value(3), (code & 0x63) == 3, out);
        return i + 4;
    }
    if (!params.empty() && params[0] == '<') {
        const auto numbers = Numbers(params.substr(1));
        if ((last == 'M' || last == 'm') && numbers && numbers->size() == 3)
            mouse((*numbers)[0], (*numbers)[1], (*numbers)[2], last == 'm', out);
        return i + 1;
    }
    const auto numbers = Numbers(params);
    if (!numbers) return i + 1;
    const int modifier = numbers->size() >= 2 ? (*numbers)[1] : 1;
    if (last == '~') {
        sequenceKey("[" + std::to_string((*numbers)[0]) + "~", modifier, alt, out);
    } else {
        sequenceKey(std::string{'[', last}, modifier, alt, out);
    }
    return i + 1;
}

size_t TerminalInput::parseSs3(std::string_view in, size_t pos, bool alt, bool final, std::vector<TEvent>& out) {
    // Old xterms put the modifier between O and the letter: ESC O 5 P.
    size_t i = pos;
    int modifier = 0;
    while (i < in.size() && in[i] >= '0' && in[i] <= '9' && i - pos < 3) modifier = modifier * 10 + (in[i++] - '0');
    if (i == in.size()) return final ? in.size() : 0;
    const auto ch = static_cast<uint8_t>(in[i]);
    if (ch < 0x40 || ch > 0x7E) return i;  // malformed: drop
    sequenceKey(std::string{'O', in[i]}, modifier == 0 ? 1 : modifier, alt, out);
    return i + 1;
}

void TerminalInput::sequenceKey(std::string_view form, int modifier, bool alt, std::vector<TEvent>& out) const {
    const KeyVariants* keys = FindKeySequence(form);
    if (keys == nullptr) return;
    // The modifier parameter is 1 + bits: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta.
    const int bits = std::max(modifier - 1, 0);
    const bool shift = (bits & 1) != 0;
    alt = alt || (bits & 2) != 0 || (bits & 8) != 0;
    const bool ctrl = (bits & 4) != 0;
    uint8_t state = 0;
    if (shift) state |= kbShift;
    if (alt) state |= kbAltShift;
    if (ctrl) state |= kbCtrlShift;
    uint16_t code = keys->plain;
    if (ctrl && keys->ctrl != 0) code = keys->ctrl;
    else if (alt && keys->alt != 0) code = keys->alt;
    else if (shift && keys->shift != 0) code = keys->shift;
    out.push_back(KeyEvent(code, state));
}

void TerminalInput::mouse(int code, int x, int y, bool release, std::vector<TEvent>& out) {
    TEvent ev;
    ev.mouse.where = {std::max(x - 1, 0), std::max(y - 1, 0)};
    mouseWhere_ = ev.mouse.where;
    const uint8_t bit = ButtonBit(code & 3);
    if ((code & 64) != 0) {  // wheel: 64 up, 65 down; sideways is ignored
        if ((code & 3) > 1) return;
        ev.what = evMouseDown;
        ev.mouse.wheel = (code & 3) == 0 ? mwUp : mwDown;
        ev.mouse.buttons = buttons_;
    } else if ((code & 32) != 0) {
        ev.what = evMouseMove;
        if (buttons_ == 0) buttons_ = bit;  // the press was missed
        ev.mouse.buttons = buttons_;
    } else if (release) {
        buttons_ = bit == 0 ? 0 : static_cast<uint8_t>(buttons_ & ~bit);
        ev.what = evMouseUp;
        ev.mouse.buttons = buttons_;
    } else {
        ev.what = evMouseDown;
        ev.mouse.doubleClick =
            bit == lastPressButton_ && ev.mouse.where == lastPressWhere_ && clock_ - lastPressAt_ <= kDoubleClickMs;
        // A third click starts a new pair instead of another double click.
        lastPressAt_ = ev.mouse.doubleClick ? -kDoubleClickMs - 1 : clock_;
        lastPressWhere_ = ev.mouse.where;
        lastPressButton_ = bit;
        buttons_ |= bit;
        ev.mouse.buttons = buttons_;
        nextAuto_ = clock_ + kAutoDelayMs;
    }
    out.push_back(ev);
}

size_t TerminalInput::parseUtf8(std::string_view in, bool final, std::vector<TEvent>& out) {
    const auto lead = static_cast<uint8_t>(in[0]);
    size_t length = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else return 1;  // not a lead byte: dropped
    for (size_t i = 1; i < length; ++i) {
        if (i >= in.size()) return final ? in.size() : 0;
        const auto next = static_cast<uint8_t>(in[i]);
        if ((next & 0xC0) != 0x80) return i;  // broken sequence: dropped
        c = (c << 6) | (next & 0x3F);
    }
    if (auto b = UnicodeToCp437(c)) out.push_back(CharEvent(*b));
    return length;
}

}  // namespace lorven::tv
