#pragma once
#include "core/game.h"

namespace game {

// 2D geometry on x and y, used to pin off-screen marks to the screen edge.
struct FastMath {
    // The first crossing of the segment with the rectangle's edges, tested right, left,
    // top, bottom; zero when the segment crosses none.
    static Vector2 LineIntersectionRect(const Vector2& start, const Vector2& end, const Rect& rect);

    // Whether segments a1-a2 and b1-b2 cross (end points included); the crossing point,
    // or zero when they do not. Parallel and collinear segments do not cross.
    static bool Intersects(const Vector2& a1, const Vector2& a2, const Vector2& b1, const Vector2& b2,
                           Vector2& intersection);

    // Whether p lies in the rectangle, edges included.
    static bool PointInRect(const Vector2& viewportPos, const Rect& rect);

    // vector scaled to the given length (zero stays zero).
    static Vector2 SetVectorLength(const Vector2& vector, float size);
};

} // namespace game
