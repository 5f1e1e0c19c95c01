#include "platform/math/math_detail.h"

#include "platform/math/quaternion.h"

namespace platform::math_detail {

Vector3 AnyPerpendicular(const Vector3& n) {
    // Zero the component of least use and swap the other two, so the result is never tiny.
    constexpr float kOneOverSqrt2 = 0.70710678f;
    if (Mathf::Abs(n.z) > kOneOverSqrt2) {
        const float k = 1.0f / Mathf::Sqrt(n.y * n.y + n.z * n.z);
        return {0.0f, -n.z * k, n.y * k};
    }
    const float k = 1.0f / Mathf::Sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0.0f};
}

Vector3 RotateAboutAxis(const Vector3& v, const Vector3& axis, float radians) {
    // Rodrigues: v cos + (k x v) sin + k (k . v)(1 - cos).
    const float c = Mathf::Cos(radians);
    const float s = Mathf::Sin(radians);
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

Quaternion RotationFromBasis(const Vector3& x, const Vector3& y, const Vector3& z) {
    // Matrix element m<row><column>; the columns are x, y, z.
    const float m00 = x.x, m10 = x.y, m20 = x.z;
    const float m01 = y.x, m11 = y.y, m21 = y.z;
    const float m02 = z.x, m12 = z.y, m22 = z.z;
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        return Quaternion::Normalize({(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s});
    }
    // Otherwise start from the component of the largest diagonal term (ties keep the
    // earlier axis), for precision; that component comes out positive.
    int largest = 0;
    if (m11 > m00) largest = 1;
    if (m22 > (largest == 0 ? m00 : m11)) largest = 2;
    Quaternion q;
    if (largest == 0) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (largest == 1) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace platform::math_detail
