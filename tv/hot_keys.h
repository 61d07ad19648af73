// Hot-key letters of "~x~" texts and the Alt key codes they answer to.
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/events.h"

namespace lorven::tv {

// Length of a text not counting its tilde characters.
int CStrLen(std::string_view text);
// The upper-cased character between the first pair of tildes, or 0.
char HotKey(std::string_view text);
// kbAlt code of a letter or digit, or 0.
uint16_t GetAltCode(char ch);
// Upper-case letter or digit of an Alt key code, or 0.
char GetAltChar(uint16_t keyCode);
// Whether a key event selects the hot key `hot`: its Alt code always, the
// plain letter only when `plainLetters` is set.
bool MatchesHotKey(const KeyDownEvent& key, char hot, bool plainLetters);

}  // namespace lorven::tv
