/*
 * Out-of-line parts of the 4D vector, in which w counts like the other components for indexing,
 * text, length and stepping.
 */
#include "platform/math/vector4.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace platform {

float Vector4::operator[](int index) const {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Vector4 index!");
    }
}

// Returns a reference, so assigning through it changes the vector.
float& Vector4::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Vector4 index!");
    }
}

std::string Vector4::ToString() const {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z), static_cast<double>(w));
    return buffer;
}

Vector4 Vector4::Normalize(const Vector4& v) {
    const float mag = v.magnitude();
    // Very short vectors become zero instead of being divided by a tiny length.
    if (mag > kEpsilon) return v / mag;
    return zero;
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // Returns target exactly once it is within reach, which ends the movement without rounding
    // drift and keeps a zero distance away from the division below. A negative step falls through
    // and moves away.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    const float dist = Mathf::Sqrt(sqrDist);
    return current + delta / dist * maxDistanceDelta;
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

} // namespace platform
