// Drawing the desktop pattern.
#include "tv/background.h"

namespace lorven::tv {

// Builds one row of the pattern character and writes it to all rows; the right and bottom edges
// grow with the owner.
TBackground::TBackground(const TRect& bounds, uint8_t aPattern) : TView(bounds), pattern(aPattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

TPalette TBackground::GetPalette() const { return BackgroundPalette(); }

void TBackground::Draw() {
    TDrawBuffer b(size.x);
    b.MoveChar(0, pattern, GetColor(1), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

}  // namespace lorven::tv
