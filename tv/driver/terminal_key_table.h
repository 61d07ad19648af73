// The key sequences terminals send, mapped to key codes: one table for the
// variants of xterm-like terminals, tmux and the Linux console.
#pragma once

#include <cstdint>
#include <string_view>

namespace lorven::tv {

// The key code a sequence gives alone and with each modifier (0: the plain
// code with the modifier only in the shift state).
struct KeyVariants {
    uint16_t plain = 0;
    uint16_t shift = 0;
    uint16_t ctrl = 0;
    uint16_t alt = 0;
};

// FORM is the sequence after ESC with the modifier parameter left out:
// "[A" for CSI A and CSI 1;5A, "[15~" for CSI 15~ and CSI 15;3~, "OP" for
// SS3 P, "[[A" for the Linux console's F1. Returns null for unknown forms.
const KeyVariants* FindKeySequence(std::string_view form);

// The key code of a control byte (Enter, Tab, Backspace, Ctrl-letters), or
// 0 for bytes that give no key.
uint16_t ControlByteKey(uint8_t byte);

// The Alt code of a printable character: Alt-letters (either case),
// Alt-digits, Alt-minus, Alt-equal and Alt-space; 0 for other characters.
uint16_t AltCharKey(char c);

}  // namespace lorven::tv
