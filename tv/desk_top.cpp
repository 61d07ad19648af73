// Window arrangement on the desktop and keeping windows reachable after
// the screen changed size.
#include "tv/desk_top.h"

#include <algorithm>
#include <cmath>

#include "tv/background.h"

namespace lorven::tv {

namespace {
constexpr uint8_t kDeskPattern = 0xB1;
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    options = static_cast<uint16_t>(options | ofSelectable);
    // Kept in a member as well as in the group, so that ChangeBounds can leave it out when it
    // moves the windows.
    background = new TBackground(GetExtent(), kDeskPattern);
    Insert(background);
}

// Walks the views from front to back, so index 0 is the front window; Tile and Cascade both rely
// on this order. Hidden windows are left out and keep their place.
std::vector<TView*> TDeskTop::Tileable() const {
    std::vector<TView*> views;
    for (auto it = Views().rbegin(); it != Views().rend(); ++it) {
        if (((*it)->options & ofTileable) && (*it)->GetState(sfVisible)) views.push_back(*it);
    }
    return views;
}

std::vector<TRect> TDeskTop::TileRects(const TRect& r, int count, bool columnsFirst) {
    std::vector<TRect> rects;
    // Without this, a count of zero would give zero groups and a division by zero below.
    if (count <= 0) return rects;
    // Five windows make ceil(2.24) = 3 groups with base 1 and extra 2, so the groups hold 1, 2 and
    // 2 windows.
    const int groups = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int base = count / groups;
    const int extra = count % groups;
    const int across = columnsFirst ? r.Width() : r.Height();
    const int along = columnsFirst ? r.Height() : r.Width();
    for (int g = 0; g < groups; ++g) {
        // The last `extra` groups hold one window more.
        const int inGroup = base + (g >= groups - extra ? 1 : 0);
        // Both edges are computed from the full length, so neighbours share an edge and rounding
        // leaves no gap: 80 columns in three groups split at 0, 26, 53 and 80.
        const int a0 = across * g / groups;
        const int a1 = across * (g + 1) / groups;
        for (int k = 0; k < inGroup; ++k) {
            const int b0 = along * k / inGroup;
            const int b1 = along * (k + 1) / inGroup;
            if (columnsFirst) {
                rects.emplace_back(r.a.x + a0, r.a.y + b0, r.a.x + a1, r.a.y + b1);
            } else {
                rects.emplace_back(r.a.x + b0, r.a.y + a0, r.a.x + b1, r.a.y + a1);
            }
        }
    }
    return rects;
}

void TDeskTop::Tile(const TRect& r) {
    const std::vector<TView*> views = Tileable();
    const std::vector<TRect> rects = TileRects(r, static_cast<int>(views.size()), TileColumnsFirst);
    for (size_t i = 0; i < views.size(); ++i) views[i]->Locate(rects[i]);
}

// All windows keep the lower right corner of r; only the upper left one moves. Of three windows
// the rear one fills r and the front one starts two cells in and down.
void TDeskTop::Cascade(const TRect& r) {
    const std::vector<TView*> views = Tileable();
    const int n = static_cast<int>(views.size());
    for (int i = 0; i < n; ++i) {
        const int offset = n - 1 - i;  // the front window is offset most
        views[static_cast<size_t>(i)]->Locate(TRect(r.a.x + offset, r.a.y + offset, r.b.x, r.b.y));
    }
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmNext) {
        SelectNext(false);
        ClearEvent(event);
    }
}

void TDeskTop::ChangeBounds(const TRect& bounds) {
    // Must come first, since the loop below measures against the new size.
    TGroup::ChangeBounds(bounds);
    for (TView* v : Views()) {
        if (v == background) continue;
        // Pulls an overhanging window back inside: at x 50 and 30 wide on a 60-column desktop it
        // moves to 30. The outer max wins for a window wider than the desktop, which lands at 0 so
        // its left edge stays visible.
        v->origin.x = std::max(0, std::min(v->origin.x, size.x - v->size.x));
        v->origin.y = std::max(0, std::min(v->origin.y, size.y - v->size.y));
    }
    DrawView();
}

}  // namespace lorven::tv
