// One row of cells that a view fills before writing it to the screen.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tv/driver/screen_driver.h"

namespace lorven::tv {

class TDrawBuffer {
public:
    explicit TDrawBuffer(int width);

    // Each returns the number of cells written; writes stop at the row's end.
    int MoveChar(int indent, uint8_t ch, uint8_t attr, int count);
    int MoveStr(int indent, std::string_view text, uint8_t attr);
    // Text with ~hot~ parts: outside tildes in `normal`, inside in `hot`.
    int MoveCStr(int indent, std::string_view text, uint8_t normal, uint8_t hot);
    void PutChar(int indent, uint8_t ch);
    void PutAttribute(int indent, uint8_t attr);

    int Width() const { return static_cast<int>(cells_.size()); }
    const TScreenCell& At(int x) const { return cells_[x]; }

private:
    std::vector<TScreenCell> cells_;
};

}  // namespace lorven::tv
