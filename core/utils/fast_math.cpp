/*
 * Finds where two segments cross by solving for a fraction along each; the rectangle search
 * applies this to the four edges and returns the first hit.
 */
#include "core/utils/fast_math.h"

namespace game {

bool FastMath::Intersects(const Vector2& a1, const Vector2& a2, const Vector2& b1, const Vector2& b2,
                          Vector2& intersection) {
    intersection = Vector2::zero;
    const Vector2 b = a2 - a1;
    const Vector2 d = b2 - b1;
    const float denominator = b.x * d.y - b.y * d.x;
    if (denominator == 0.0f) return false;
    const Vector2 c = b1 - a1;
    // For (0,0)-(4,0) and (2,-1)-(2,1) the denominator is 8, t and u are both 0.5, and the
    // crossing is (2,0).
    const float t = (c.x * d.y - c.y * d.x) / denominator;
    // Written as a negated range so that a NaN fraction is rejected too.
    if (!(t >= 0.0f && t <= 1.0f)) return false;
    const float u = (c.x * b.y - c.y * b.x) / denominator;
    if (!(u >= 0.0f && u <= 1.0f)) return false;
    intersection = a1 + t * b;
    return true;
}

Vector2 FastMath::LineIntersectionRect(const Vector2& start, const Vector2& end, const Rect& rect) {
    const Vector2 edges[4][2] = {
        {{rect.xMax(), rect.yMin()}, {rect.xMax(), rect.yMax()}},
        {{rect.xMin(), rect.yMin()}, {rect.xMin(), rect.yMax()}},
        {{rect.xMin(), rect.yMax()}, {rect.xMax(), rect.yMax()}},
        {{rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()}},
    };
    Vector2 hit;
    // A segment cutting two edges yields the crossing on the earlier-tested one, which need not be
    // the nearer to start.
    for (const auto& edge : edges)
        if (Intersects(start, end, edge[0], edge[1], hit)) return hit;
    return Vector2::zero;
}

bool FastMath::PointInRect(const Vector2& p, const Rect& rect) {
    return rect.xMin() <= p.x && p.x <= rect.xMax() && rect.yMin() <= p.y && p.y <= rect.yMax();
}

Vector2 FastMath::SetVectorLength(const Vector2& vector, float size) { return vector.normalized() * size; }

} // namespace game
