// Hot-key letters and the Alt scan codes of letters and digits.
#include "tv/hot_keys.h"

#include <array>

namespace lorven::tv {

namespace {

// Scan codes of A..Z on the keyboard.
constexpr std::array<uint8_t, 26> kLetterScan = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Maps ASCII letters only, independent of the locale; other bytes pass unchanged.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int CStrLen(std::string_view text) {
    int n = 0;
    for (char c : text) {
        if (c != '~') ++n;
    }
    return n;
}

char HotKey(std::string_view text) {
    auto p = text.find('~');
    // "~S~ave" gives 'S', while a text without a tilde, or with its first one at the very end, has
    // no hot key.
    if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
    return Upper(text[p + 1]);
}

uint16_t GetAltCode(char ch) {
    ch = Upper(ch);
    if (ch >= 'A' && ch <= 'Z') return static_cast<uint16_t>(kLetterScan[ch - 'A'] << 8);
    // '3' becomes kbAlt1 + 0x200, as the digit codes lie 0x100 apart; GetAltChar shifts the
    // difference back down by 8.
    if (ch >= '1' && ch <= '9') return static_cast<uint16_t>(kbAlt1 + (ch - '1') * 0x100);
    if (ch == '0') return kbAlt0;
    return 0;
}

char GetAltChar(uint16_t keyCode) {
    // Alt codes carry only a scan code in the high byte; a nonzero low byte means the key produced
    // a character.
    if ((keyCode & 0xFF) != 0) return 0;
    for (size_t i = 0; i < kLetterScan.size(); ++i) {
        if (keyCode == (kLetterScan[i] << 8)) return static_cast<char>('A' + i);
    }
    if (keyCode >= kbAlt1 && keyCode <= kbAlt9) return static_cast<char>('1' + ((keyCode - kbAlt1) >> 8));
    if (keyCode == kbAlt0) return '0';
    return 0;
}

bool MatchesHotKey(const KeyDownEvent& key, char hot, bool plainLetters) {
    if (hot == 0) return false;
    if (key.keyCode == GetAltCode(hot)) return true;
    // Only the typed character is upper-cased, so `hot` must already be upper case, as HotKey
    // returns it.
    return plainLetters && key.scanCode() == 0 && Upper(static_cast<char>(key.charCode())) == hot;
}

}  // namespace lorven::tv
