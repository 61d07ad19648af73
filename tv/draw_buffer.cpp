// Filling a row of cells with characters, strings and attributes.
#include "tv/draw_buffer.h"

#include <algorithm>

namespace lorven::tv {

TDrawBuffer::TDrawBuffer(int width) : cells_(static_cast<size_t>(std::max(width, 0))) {}

int TDrawBuffer::MoveChar(int indent, uint8_t ch, uint8_t attr, int count) {
    int written = 0;
    for (int x = indent; x < indent + count && x < Width(); ++x, ++written) {
        if (x >= 0) cells_[x] = {ch, attr};
    }
    return written;
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, uint8_t attr) {
    int x = indent;
    for (char c : text) {
        if (x >= Width()) break;
        if (x >= 0) cells_[x] = {static_cast<uint8_t>(c), attr};
        ++x;
    }
    return x - indent;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, uint8_t normal, uint8_t hot) {
    int x = indent;
    bool inHot = false;
    for (char c : text) {
        if (c == '~') {
            inHot = !inHot;
            continue;
        }
        if (x >= Width()) break;
        if (x >= 0) cells_[x] = {static_cast<uint8_t>(c), inHot ? hot : normal};
        ++x;
    }
    return x - indent;
}

void TDrawBuffer::PutChar(int indent, uint8_t ch) {
    if (indent >= 0 && indent < Width()) cells_[indent].ch = ch;
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
    if (indent >= 0 && indent < Width()) cells_[indent].attr = attr;
}

}  // namespace lorven::tv
