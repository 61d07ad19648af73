// Decoding a line into the cells the terminal shows: UTF-8 sequences, the
// code page 437 glyph of each code point and tab stops.
#include "app/display_text.h"

#include <algorithm>

#include "tv/draw_buffer.h"
#include "tv/driver/cp437_table.h"

namespace lorven {

namespace {

// Going through uint8_t keeps bytes from 0x80 up positive where char is signed, so the range tests
// below work.
uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

struct CodePoint {
    char32_t value = 0;
    int size = 0;  // 0: no valid sequence begins here
};

// Strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
CodePoint DecodeUtf8(std::string_view s, size_t i) {
    const uint8_t lead = Byte(s[i]);
    if (lead < 0x80) return {lead, 1};
    int size = 0;
    char32_t value = 0;
    char32_t least = 0;
    // Leads 0xC0 and 0xC1 could begin only overlong forms and 0xF5 up only values past U+10FFFF,
    // so they fall through to the empty result.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, value = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, value = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        return {};
    }
    // The index must lie inside the string: the lead is read before this test, and the unsigned
    // subtraction would wrap past the end.
    if (s.size() - i < static_cast<size_t>(size)) return {};
    for (int k = 1; k < size; ++k) {
        const uint8_t b = Byte(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = value << 6 | (b & 0x3Fu);
    }
    // The lead alone does not settle these: E0 80 80 decodes to 0, below 0x800, and F4 90 80 80 to
    // 0x110000.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, size};
}

// Calls Visit(index, column, width, glyph) for each character of Line in
// turn until it returns false; returns the column after the last one
// visited.
template <typename Visit>
int ForEachShown(std::string_view line, TextEncoding encoding, Visit visit) {
    int column = 0;
    for (size_t i = 0; i < line.size();) {
        const ShownChar ch = ShownCharAt(line, i, encoding);
        const bool tab = line[i] == '\t';
        // A tab at column 5 is 3 wide, one at column 8 is a full 8.
        const int width = tab ? kTabColumns - column % kTabColumns : 1;
        if (!visit(i, column, width, tab ? uint8_t{' '} : ch.glyph)) return column;
        column += width;
        // The size is at least 1, even for an invalid byte, so the loop always advances.
        i += ch.size;
    }
    return column;
}

}  // namespace

// A failure is final for the object, since nothing sets valid_ back to true.
bool Utf8Check::Add(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && Byte(line[i]) < 0x80) ++i;  // most lines are ASCII
    while (i < line.size()) {
        const CodePoint c = DecodeUtf8(line, i);
        if (c.size == 0) {
            valid_ = false;
            return false;
        }
        if (c.size > 1) multiByte_ = true;
        i += static_cast<size_t>(c.size);
    }
    return true;
}

ShownChar ShownCharAt(std::string_view line, size_t index, TextEncoding encoding) {
    const uint8_t b = Byte(line[index]);
    if (encoding == TextEncoding::cp437 || b < 0x80) return {b, 1};
    const CodePoint c = DecodeUtf8(line, index);
    if (c.size == 0) return {kNoGlyph, 1};
    // A valid sequence without a glyph is still consumed whole, giving one mark rather than one
    // per byte.
    return {tv::Cp437ForGlyph(c.value).value_or(kNoGlyph), static_cast<uint8_t>(c.size)};
}

int ShownColumns(std::string_view line, TextEncoding encoding) {
    return ForEachShown(line, encoding, [](size_t, int, int, uint8_t) { return true; });
}

int ShownColumnOf(std::string_view line, size_t index, TextEncoding encoding) {
    if (index >= line.size()) return ShownColumns(line, encoding);
    int found = 0;
    ForEachShown(line, encoding, [&](size_t i, int column, int, uint8_t) {
        // An index inside a multi-byte sequence keeps the column of the character begun before it.
        if (i > index) return false;
        found = column;
        return true;
    });
    return found;
}

size_t ShownPrefix(std::string_view line, int columns, TextEncoding encoding) {
    size_t end = line.size();
    ForEachShown(line, encoding, [&](size_t i, int column, int, uint8_t) {
        // With 3 columns, "ab\tc" keeps its tab, begun at column 2, and ends at byte 3.
        if (column < columns) return true;
        end = i;
        return false;
    });
    return end;
}

void DrawShownLine(tv::TDrawBuffer& buffer, std::string_view line, TextEncoding encoding, int from, int end,
                   uint8_t attr) {
    const int to = std::min(from + buffer.Width(), end);
    ForEachShown(line, encoding, [&](size_t, int column, int width, uint8_t glyph) {
        if (column >= to) return false;
        // Clipping both ends lets a tab straddle the edge: from column 4, a tab over columns 0 to
        // 7 fills cells 0 to 3.
        const int first = std::max(column, from);
        const int last = std::min(column + width, to);
        if (first < last) buffer.MoveChar(first - from, glyph, attr, last - first);
        return true;
    });
}

}  // namespace lorven
