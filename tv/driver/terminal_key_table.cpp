// The key sequence table: CSI ~ codes, CSI letters, SS3 forms and the Linux
// console's F-keys, with their Shift, Ctrl and Alt codes.
#include "tv/driver/terminal_key_table.h"

#include <array>

#include "tv/events.h"

namespace lorven::tv {
namespace {

// Turns what a terminal sends for a key into key codes, using constant tables and three lookups
// that keep no state between calls. An escape sequence is searched for by its text in one table,
// whose entries pair a form with a set of four codes. Single bytes and characters are resolved by
// a switch and by index into letter and digit tables. Several forms can share one set of codes, so
// a key's codes are written once however many spellings it has. The sequence lookup returns the
// whole set and leaves the choice by modifier to the caller.
struct KeySequence {
    std::string_view form;
    KeyVariants keys;
};

// The values are positional: plain, shift, ctrl, alt. All four are uint16_t, so a swapped pair
// would still compile and give the wrong key.
constexpr KeyVariants kF1{kbF1, kbShiftF1, kbCtrlF1, kbAltF1};
constexpr KeyVariants kF2{kbF2, kbShiftF2, kbCtrlF2, kbAltF2};
constexpr KeyVariants kF3{kbF3, kbShiftF3, kbCtrlF3, kbAltF3};
constexpr KeyVariants kF4{kbF4, kbShiftF4, kbCtrlF4, kbAltF4};
constexpr KeyVariants kF5{kbF5, kbShiftF5, kbCtrlF5, kbAltF5};
constexpr KeyVariants kF6{kbF6, kbShiftF6, kbCtrlF6, kbAltF6};
constexpr KeyVariants kF7{kbF7, kbShiftF7, kbCtrlF7, kbAltF7};
constexpr KeyVariants kF8{kbF8, kbShiftF8, kbCtrlF8, kbAltF8};
constexpr KeyVariants kF9{kbF9, kbShiftF9, kbCtrlF9, kbAltF9};
constexpr KeyVariants kF10{kbF10, kbShiftF10, kbCtrlF10, kbAltF10};
constexpr KeyVariants kF11{kbF11, 0, 0, 0};
constexpr KeyVariants kF12{kbF12, 0, 0, 0};
constexpr KeyVariants kUp{kbUp, 0, 0, 0};
constexpr KeyVariants kDown{kbDown, 0, 0, 0};
// Ctrl has its own code here, while Shift and Alt are 0 and so fall back to kbRight.
constexpr KeyVariants kRight{kbRight, 0, kbCtrlRight, 0};
constexpr KeyVariants kLeft{kbLeft, 0, kbCtrlLeft, 0};
constexpr KeyVariants kHome{kbHome, 0, kbCtrlHome, 0};
constexpr KeyVariants kEnd{kbEnd, 0, kbCtrlEnd, 0};
constexpr KeyVariants kIns{kbIns, kbShiftIns, kbCtrlIns, 0};
constexpr KeyVariants kDel{kbDel, kbShiftDel, kbCtrlDel, 0};
constexpr KeyVariants kPgUp{kbPgUp, 0, kbCtrlPgUp, 0};
constexpr KeyVariants kPgDn{kbPgDn, 0, kbCtrlPgDn, 0};
// Shifted F-keys the Linux console and rxvt send as F13 and up.
constexpr KeyVariants kShiftOnly(uint16_t code) { return {code, code, 0, 0}; }

// The array size is deduced from the list, so a new entry needs no count. Forms are compared
// whole, so "[1~" and "[11~" cannot be confused and order matters only if a form were listed
// twice: the first would win.
constexpr std::array kSequences = {
    // Cursor keys: CSI and SS3 forms (normal and application cursor mode).
    KeySequence{"[A", kUp},
    KeySequence{"OA", kUp},
    KeySequence{"[B", kDown},
    KeySequence{"OB", kDown},
    KeySequence{"[C", kRight},
    KeySequence{"OC", kRight},
    KeySequence{"[D", kLeft},
    KeySequence{"OD", kLeft},
    KeySequence{"[H", kHome},
    KeySequence{"OH", kHome},
    KeySequence{"[F", kEnd},
    KeySequence{"OF", kEnd},
    KeySequence{"[Z", {kbShiftTab, kbShiftTab, 0, 0}},
    KeySequence{"OM", {kbEnter, 0, 0, 0}},
    // Editing keys: CSI ~ codes; 1/4 from tmux and the console, 7/8 rxvt.
    KeySequence{"[1~", kHome},
    KeySequence{"[7~", kHome},
    KeySequence{"[4~", kEnd},
    KeySequence{"[8~", kEnd},
    KeySequence{"[2~", kIns},
    KeySequence{"[3~", kDel},
    KeySequence{"[5~", kPgUp},
    KeySequence{"[6~", kPgDn},
    // F1..F4: SS3 (xterm, tmux), CSI letter with modifiers, old CSI ~ codes.
    KeySequence{"OP", kF1},
    KeySequence{"[P", kF1},
    KeySequence{"[11~", kF1},
    KeySequence{"OQ", kF2},
    KeySequence{"[Q", kF2},
    KeySequence{"[12~", kF2},
    KeySequence{"OR", kF3},
    KeySequence{"[R", kF3},
    KeySequence{"[13~", kF3},
    KeySequence{"OS", kF4},
    KeySequence{"[S", kF4},
    KeySequence{"[14~", kF4},
    // Linux console F1..F5.
    KeySequence{"[[A", kF1},
    KeySequence{"[[B", kF2},
    KeySequence{"[[C", kF3},
    KeySequence{"[[D", kF4},
    KeySequence{"[[E", kF5},
    // F5..F12.
    KeySequence{"[15~", kF5},
    KeySequence{"[17~", kF6},
    KeySequence{"[18~", kF7},
    KeySequence{"[19~", kF8},
    KeySequence{"[20~", kF9},
    KeySequence{"[21~", kF10},
    KeySequence{"[23~", kF11},
    KeySequence{"[24~", kF12},
    // Shift-F3..Shift-F10 as the Linux console and rxvt send them.
    KeySequence{"[25~", kShiftOnly(kbShiftF3)},
    KeySequence{"[26~", kShiftOnly(kbShiftF4)},
    KeySequence{"[28~", kShiftOnly(kbShiftF5)},
    KeySequence{"[29~", kShiftOnly(kbShiftF6)},
    KeySequence{"[31~", kShiftOnly(kbShiftF7)},
    KeySequence{"[32~", kShiftOnly(kbShiftF8)},
    KeySequence{"[33~", kShiftOnly(kbShiftF9)},
    KeySequence{"[34~", kShiftOnly(kbShiftF10)},
};

constexpr std::array<uint16_t, 26> kCtrlLetters = {
    kbCtrlA, kbCtrlB, kbCtrlC, kbCtrlD, kbCtrlE, kbCtrlF, kbCtrlG, kbCtrlH, kbCtrlI, kbCtrlJ, kbCtrlK, kbCtrlL, kbCtrlM,
    kbCtrlN, kbCtrlO, kbCtrlP, kbCtrlQ, kbCtrlR, kbCtrlS, kbCtrlT, kbCtrlU, kbCtrlV, kbCtrlW, kbCtrlX, kbCtrlY, kbCtrlZ,
};

// Must stay in alphabetical order without gaps, since AltCharKey indexes it by distance from 'a'
// or 'A'.
constexpr std::array<uint16_t, 26> kAltLetters = {
    kbAltA, kbAltB, kbAltC, kbAltD, kbAltE, kbAltF, kbAltG, kbAltH, kbAltI, kbAltJ, kbAltK, kbAltL, kbAltM,
    kbAltN, kbAltO, kbAltP, kbAltQ, kbAltR, kbAltS, kbAltT, kbAltU, kbAltV, kbAltW, kbAltX, kbAltY, kbAltZ,
};

// Starts at 0, not at 1 as on the keyboard row, because the index is c - '0'.
constexpr std::array<uint16_t, 10> kAltDigits = {
    kbAlt0, kbAlt1, kbAlt2, kbAlt3, kbAlt4, kbAlt5, kbAlt6, kbAlt7, kbAlt8, kbAlt9,
};

}  // namespace

const KeyVariants* FindKeySequence(std::string_view form) {
    // Iterates by reference because the address of the entry's keys is returned; the table is
    // static, so that pointer stays valid and is not to be freed.
    for (const KeySequence& s : kSequences)
        if (s.form == form) return &s.keys;
    return nullptr;
}

uint16_t ControlByteKey(uint8_t byte) {
    // These bytes come before the letter range because 0x08, 0x09 and 0x0D also lie inside it:
    // Enter would otherwise give kbCtrlM. 0x0A is not listed, so it gives kbCtrlJ.
    switch (byte) {
        case 0x08:
        case 0x7F: return kbBack;
        case 0x09: return kbTab;
        case 0x0D: return kbEnter;
        default: break;
    }
    // 0x03 gives index 2, kbCtrlC. The lower bound keeps byte 0 from indexing before the table; 0
    // and 0x1B both end as 0.
    if (byte >= 0x01 && byte <= 0x1A) return kCtrlLetters[byte - 1];
    return 0;
}

uint16_t AltCharKey(char c) {
    // 'x' and 'X' both give index 23, kbAltX. Bytes from 0x80 up match no range or case, whether
    // char is signed or not, and return 0.
    if (c >= 'a' && c <= 'z') return kAltLetters[c - 'a'];
    if (c >= 'A' && c <= 'Z') return kAltLetters[c - 'A'];
    if (c >= '0' && c <= '9') return kAltDigits[c - '0'];
    switch (c) {
        case '-': return kbAltMinus;
        case '=': return kbAltEqual;
        case ' ': return kbAltSpace;
        default: return 0;
    }
}

}  // namespace lorven::tv
