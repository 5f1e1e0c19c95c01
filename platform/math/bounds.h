#pragma once
#include <iosfwd>

#include "platform/math/ray.h"
#include "platform/math/vector3.h"

namespace platform {

// An axis-aligned box given by its center and its half-size (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // center and full size.
    constexpr Bounds(const Vector3& center_, const Vector3& size_) : center(center_), extents(size_ * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void setSize(const Vector3& v) { extents = v * 0.5f; }
    void setMin(const Vector3& v) { SetMinMax(v, max()); }
    void setMax(const Vector3& v) { SetMinMax(min(), v); }
    constexpr void SetMinMax(const Vector3& min_, const Vector3& max_) {
        extents = (max_ - min_) * 0.5f;
        center = min_ + extents;
    }

    // Inclusive of the faces.
    bool Contains(const Vector3& point) const;
    // True when the boxes touch or overlap.
    bool Intersects(const Bounds& other) const;
    // Grows to include the point (or the whole box).
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis (the extents by half of it).
    void Expand(float amount);
    void Expand(const Vector3& amount);
    // The point itself when inside, else the nearest point on the box.
    Vector3 ClosestPoint(const Vector3& point) const;
    // Squared distance from the point to the box (0 inside).
    float SqrDistance(const Vector3& point) const;
    bool IntersectRay(const Ray& ray) const;
    // Distance along the ray to where it enters the box; negative when the ray starts
    // inside. False when the line misses the box or the box lies behind the ray.
    bool IntersectRay(const Ray& ray, float& distance) const;

    // Approximate, as Vector3 == on center and extents.
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Bounds& b);

} // namespace platform
