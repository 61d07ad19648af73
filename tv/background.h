// The desktop's background, filled with one pattern character.
#pragma once

#include "tv/view.h"

namespace lorven::tv {

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, uint8_t aPattern);

    uint8_t pattern;

    void Draw() override;
    TPalette GetPalette() const override;
};

}  // namespace lorven::tv
