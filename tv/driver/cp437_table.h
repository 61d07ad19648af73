// Code page 437 to Unicode and back: the glyph each byte shows on screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lorven::tv {

// The code point byte B shows as. Bytes 0..31 and 127 map to their glyphs
// (byte 0 to a space), so no byte maps to a control character, and every
// code point is one column wide.
char32_t Cp437ToUnicode(uint8_t b);

// The same glyph as UTF-8, ready to be written to the terminal.
std::string_view Cp437ToUtf8(uint8_t b);

// The byte for a typed code point: ASCII 32..126 and the glyphs of
// 128..255. Control glyphs are not accepted, so typing never puts a control
// byte into text.
std::optional<uint8_t> UnicodeToCp437(char32_t c);

// The byte whose glyph is C, for showing text of another encoding in
// cells: every glyph of the table, those of the control bytes and the house
// of 127 included (U+263A gives 1). A space gives 32, never 0; a code point
// that is no glyph of the table (a control character among them) gives
// nothing.
std::optional<uint8_t> Cp437ForGlyph(char32_t c);

}  // namespace lorven::tv
