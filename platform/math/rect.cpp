/*
 * Tests points and rectangles against a Rect, maps between points and normalised coordinates, and
 * prints the four fields. The plain tests expect non-negative sizes. With allowInverse set,
 * Contains picks its comparisons by the sign of the size, while Overlaps reorders copies of both
 * rectangles and then runs the plain test.
 */
#include "platform/math/rect.h"

#include <ostream>

#include "platform/math/mathf.h"

namespace platform {

namespace {

// The same rectangle with a non-negative width and height.
Rect OrderMinMax(Rect r) {
    // setXMin holds the max edge, so the width is 0 until setXMax restores the span: x 5, width -3
    // becomes x 2, width 0, then width 3.
    if (r.xMin() > r.xMax()) {
        const float old = r.xMin();
        r.setXMin(r.xMax());
        r.setXMax(old);
    }
    if (r.yMin() > r.yMax()) {
        const float old = r.yMin();
        r.setYMin(r.yMax());
        r.setYMax(old);
    }
    return r;
}

} // namespace

bool Rect::Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(const Vector3& point, bool allowInverse) const {
    if (!allowInverse) return Contains(point);
    bool xAxis = false;
    // A negative width flips the comparisons, keeping the edge at x inclusive: x 5, width -3
    // accepts 2 < point.x <= 5.
    if ((width < 0.0f && point.x <= xMin() && point.x > xMax()) || (width >= 0.0f && point.x >= xMin() && point.x < xMax()))
        xAxis = true;
    bool yAxis = false;
    if ((height < 0.0f && point.y <= yMin() && point.y > yMax()) ||
        (height >= 0.0f && point.y >= yMin() && point.y < yMax()))
        yAxis = true;
    return xAxis && yAxis;
}

bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, const Vector2& normalized) {
    return {Mathf::Lerp(rect.x, rect.xMax(), normalized.x), Mathf::Lerp(rect.y, rect.yMax(), normalized.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rect, const Vector2& point) {
    return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x), Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

} // namespace platform
