#pragma once
#include <iosfwd>

#include "platform/math/vector3.h"

namespace platform {

// A half-line from origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised by the constructor and setDirection (zero stays zero)

    constexpr Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

    void setDirection(const Vector3& d) { direction = d.normalized(); }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

std::ostream& operator<<(std::ostream& os, const Ray& r);

} // namespace platform
