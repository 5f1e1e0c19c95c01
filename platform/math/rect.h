#pragma once
#include <iosfwd>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

// An axis-aligned 2D rectangle: position (x, y) of its minimum corner and its size.
// Screen rectangles grow from the bottom left; GUI ones from the top left.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position_, const Vector2& size_)
        : x(position_.x), y(position_.y), width(size_.x), height(size_.y) {}

    static const Rect zero;
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Moving a min edge keeps the max edge where it is, and the other way round.
    void setXMin(float v) {
        const float oldMax = xMax();
        x = v;
        width = oldMax - x;
    }
    void setYMin(float v) {
        const float oldMax = yMax();
        y = v;
        height = oldMax - y;
    }
    void setXMax(float v) { width = v - x; }
    void setYMax(float v) { height = v - y; }
    void setPosition(const Vector2& v) {
        x = v.x;
        y = v.y;
    }
    void setSize(const Vector2& v) {
        width = v.x;
        height = v.y;
    }
    // Moves the rectangle, keeping its size.
    void setCenter(const Vector2& v) {
        x = v.x - width / 2.0f;
        y = v.y - height / 2.0f;
    }
    void setMin(const Vector2& v) {
        setXMin(v.x);
        setYMin(v.y);
    }
    void setMax(const Vector2& v) {
        setXMax(v.x);
        setYMax(v.y);
    }
    void Set(float x_, float y_, float width_, float height_) { *this = Rect{x_, y_, width_, height_}; }

    // Min edges inclusive, max edges exclusive. allowInverse also accepts negative sizes.
    bool Contains(const Vector2& point) const;
    bool Contains(const Vector3& point) const { return Contains(Vector2{point.x, point.y}); }
    bool Contains(const Vector3& point, bool allowInverse) const;
    // True when the interiors intersect (touching edges do not overlap).
    bool Overlaps(const Rect& other) const;
    bool Overlaps(const Rect& other, bool allowInverse) const;

    // Point at normalised coordinates (0..1 each, clamped) and its inverse.
    static Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized);
    static Vector2 PointToNormalized(const Rect& rect, const Vector2& point);

    // Exact comparison of the four fields.
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

std::ostream& operator<<(std::ostream& os, const Rect& r);

} // namespace platform
