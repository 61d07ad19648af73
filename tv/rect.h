// Rectangles of screen cells with exclusive right and bottom edges.
#pragma once

#include "tv/events.h"

namespace lorven::tv {

class TRect {
public:
    TPoint a;  // top left, inside
    TPoint b;  // bottom right, outside

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    TRect& Move(int dx, int dy);
    TRect& Grow(int dx, int dy);
    TRect& Intersect(const TRect& r);
    TRect& Union(const TRect& r);
    bool Contains(TPoint p) const;
    bool IsEmpty() const;
    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }
    bool operator==(const TRect&) const = default;
};

}  // namespace lorven::tv
