// A text file's line as the user's terminal shows it, put into code page
// 437 cells: UTF-8 decoded in a file that is UTF-8, tabs expanded to the
// next multiple of eight columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lorven {
namespace tv {
class TDrawBuffer;
}

enum class TextEncoding : uint8_t { cp437, utf8 };

constexpr int kTabColumns = 8;

// Whether a file is UTF-8, told its lines one by one: a file is UTF-8 when
// every line is valid UTF-8 and at least one holds a multi-byte sequence; a
// plain ASCII file stays code page 437, which shows it the same.
class Utf8Check {
public:
    // True when Line is valid UTF-8 (ASCII is).
    bool Add(std::string_view line);
    TextEncoding Encoding() const { return valid_ && multiByte_ ? TextEncoding::utf8 : TextEncoding::cp437; }

private:
    bool valid_ = true;
    bool multiByte_ = false;
};

// One character of a line as shown: the code page 437 byte of its cell and
// the number of the line's bytes it takes.
struct ShownChar {
    uint8_t glyph;
    uint8_t size;
};

// The character that begins at byte Index of Line. In UTF-8 a code point
// shows as the code page 437 glyph that draws it, or as kNoGlyph when none
// does (and so does a byte that begins no valid sequence); ASCII bytes, the
// control bytes among them, show as themselves, as they do in code page
// 437. The driver draws every byte as a printable glyph, so no control
// character reaches the terminal whatever a cell holds.
ShownChar ShownCharAt(std::string_view line, size_t index, TextEncoding encoding);

// The mark of a character that code page 437 cannot draw: a filled square,
// like the box a terminal draws for a character its font lacks. Every
// character is one cell, so a wide or combining character is one mark too.
constexpr uint8_t kNoGlyph = 0xFE;

// The columns Line takes on screen.
int ShownColumns(std::string_view line, TextEncoding encoding);
// The column at which the character holding byte Index begins.
int ShownColumnOf(std::string_view line, size_t index, TextEncoding encoding);
// The bytes of Line that hold its first Columns columns: a character that
// begins before the last column is kept whole.
size_t ShownPrefix(std::string_view line, int columns, TextEncoding encoding);

// Writes the columns of Line from From, and before End, into Buffer from
// its first cell, in Attr; the rest of the buffer is left as it is.
void DrawShownLine(tv::TDrawBuffer& buffer, std::string_view line, TextEncoding encoding, int from, int end,
                   uint8_t attr);

}  // namespace lorven
