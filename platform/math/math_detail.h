#pragma once
// Helpers shared by the math sources; not part of the engine's public vocabulary.
#include "platform/math/vector3.h"

namespace platform {
struct Quaternion;

namespace math_detail {

// A unit vector orthogonal to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n);
// v rotated by `radians` about the unit vector `axis` (right-hand rule about the axis in
// the engine's left-handed frame, the same sense as Quaternion::AngleAxis in radians).
Vector3 RotateAboutAxis(const Vector3& v, const Vector3& axis, float radians);
// The rotation whose matrix has the orthonormal columns x, y, z.
Quaternion RotationFromBasis(const Vector3& x, const Vector3& y, const Vector3& z);

} // namespace math_detail
} // namespace platform
