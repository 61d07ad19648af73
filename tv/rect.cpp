// Rectangle arithmetic: moving, growing, intersection and union.
#include "tv/rect.h"

#include <algorithm>

namespace lorven::tv {

// Changes the rectangle in place and returns it, so that calls can be chained. Edges are never put
// back in order, and IsEmpty treats crossed edges as empty.
TRect& TRect::Move(int dx, int dy) {
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
    return *this;
}

TRect& TRect::Grow(int dx, int dy) {
    a.x -= dx;
    a.y -= dy;
    b.x += dx;
    b.y += dy;
    return *this;
}

// Rectangles that do not meet give crossed edges: columns 0 to 5 with 7 to 9 become a.x = 7 and
// b.x = 5.
TRect& TRect::Intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
}

TRect& TRect::Union(const TRect& r) {
    a.x = std::min(a.x, r.a.x);
    a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x);
    b.y = std::max(b.y, r.b.y);
    return *this;
}

bool TRect::Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

bool TRect::IsEmpty() const { return a.x >= b.x || a.y >= b.y; }

}  // namespace lorven::tv
