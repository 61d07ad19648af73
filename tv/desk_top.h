// The desktop: the background and the windows between menu bar and status
// line, with tiling and cascading of the tileable windows.
#pragma once

#include <vector>

#include "tv/group.h"

namespace lorven::tv {

class TBackground;

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);

    TBackground* background = nullptr;
    // Tile in columns first: two windows stand side by side.
    bool TileColumnsFirst = false;

    void Tile(const TRect& r);
    void Cascade(const TRect& r);

    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;

    // The rectangles Tile gives `count` windows, front window first.
    static std::vector<TRect> TileRects(const TRect& r, int count, bool columnsFirst);

private:
    std::vector<TView*> Tileable() const;
};

}  // namespace lorven::tv
