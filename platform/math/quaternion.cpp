/*
 * Builds rotations from Euler angles, an axis with an angle, or directions, converts them back,
 * and blends between them. Since q and -q are the same rotation, the angle and blend code looks at
 * the sign of the dot product to stay on the shorter arc. Normalize guards both ends: conversions
 * back start with it and blends finish with it. LookRotation falls back on FromToRotation when its
 * up vector gives no side axis, and RotateTowards turns a step in degrees into a fraction for
 * SlerpUnclamped.
 */
#include "platform/math/quaternion.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "platform/math/math_detail.h"

namespace platform {

namespace {

// Scaled and Sum work on raw components and generally leave unit length, so the blends pass their
// result through Normalize.
Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Degrees wrapped into [0, 360), never -0.
float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next step.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in float, which would fall
    // outside the range.
    if (r >= 360.0f) r -= 360.0f;
    // Negative zero compares equal to zero, so this assignment replaces it with a positive one.
    if (r == 0.0f) r = 0.0f;
    return r;
}

} // namespace

float Quaternion::operator[](int index) const {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Quaternion index!");
    }
}

float& Quaternion::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Quaternion index!");
    }
}

std::string Quaternion::ToString() const {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z), static_cast<double>(w));
    return buffer;
}

// The turn about z applies first, then x, then y; eulerAngles() undoes exactly this order, so the
// two must change together.
Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = Mathf::Sin(hx), cx = Mathf::Cos(hx);
    const float sy = Mathf::Sin(hy), cy = Mathf::Cos(hy);
    const float sz = Mathf::Sin(hz), cz = Mathf::Cos(hz);
    // Expanded product qY * qX * qZ.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // The matrix formulas below hold only for unit length.
    const Quaternion q = Normalize(*this);
    // The rotation matrix entries that the Z-X-Y decomposition needs.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // Rounding can push the sine slightly past 1, so it is clamped before use.
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (Mathf::Abs(sinX) < 0.9999995f) {
        // m02 and m22 are the sine and cosine of yaw, both times the cosine of pitch, so their
        // length is that cosine. Atan2 on the pair stays accurate near 90 degrees, where an
        // arcsine loses precision.
        const float cosX = Mathf::Sqrt(m02 * m02 + m22 * m22);
        ex = Mathf::Atan2(sinX, cosX);
        ey = Mathf::Atan2(m02, m22);
        ez = Mathf::Atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
        ex = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // With the cosine of pitch near zero, m02 and m22 are mostly rounding noise, while m20 and
        // m00 still hold the combined turn.
        ey = Mathf::Atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    angle = 2.0f * Mathf::Acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const Vector3 v{q.x, q.y, q.z};
    const float mag = v.magnitude();
    // The angle has been stored by now. With almost no vector part the axis is undefined, so a
    // fixed unit axis is reported instead of dividing by nearly zero.
    if (mag < Vector3::kEpsilon * 0.1f) {
        axis = Vector3::right;
        return;
    }
    axis = v / mag;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const float mag = axis.magnitude();
    if (mag < kEpsilon) return identity;
    const Vector3 unit = axis / mag;
    // A quaternion holds half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const float mag = forward.magnitude();
    if (mag < Vector3::kEpsilon) return identity;
    const Vector3 zAxis = forward / mag;
    Vector3 xAxis = Vector3::Cross(upwards, zAxis);
    const float xMag = xAxis.magnitude();
    // An up vector parallel to forward, or zero, leaves the side axis undefined, so the shortest
    // turn from +z is used and roll is whatever that gives.
    if (xMag < Vector3::kEpsilon) return FromToRotation(Vector3::forward, zAxis);
    xAxis /= xMag;
    // The given up vector is just a hint; the real y axis is recomputed to be perpendicular to the
    // other two.
    const Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return math_detail::RotationFromBasis(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f == Vector3::zero || t == Vector3::zero) return identity;
    const float d = Vector3::Dot(f, t);
    // Close to opposite, both the cross product and 1 + d vanish, so the half-way formula would
    // normalise noise.
    if (d < -1.0f + kEpsilon) {
        // Opposite directions: half a turn about an axis orthogonal to `from`, built from the
        // basis axis `from` is least aligned with.
        const float ax = Mathf::Abs(f.x), ay = Mathf::Abs(f.y), az = Mathf::Abs(f.z);
        Vector3 basis;
        if (ax < ay) basis = ax < az ? Vector3::right : Vector3::forward;
        else basis = ay < az ? Vector3::up : Vector3::forward;
        const Vector3 axis = Vector3::Cross(basis, f).normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (from x to, 1 + from . to), normalised.
    const Vector3 c = Vector3::Cross(f, t);
    // From +x to +y, c is (0, 0, 1) and d is 0, so (0, 0, 1, 1) normalises to a quarter turn about
    // z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = Mathf::Sqrt(Dot(q, q));
    // The threshold is the smallest positive float, so only a magnitude of zero is caught,
    // including one whose squares underflowed. NaN passes through.
    if (mag < Mathf::Epsilon) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Snaps near-equal rotations to an exact zero, which RotateTowards tests for before dividing.
    if (dot > 1.0f - kEpsilon) return 0.0f;
    return Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion end = b;
    if (dot < 0.0f) {  // the shorter way round
        dot = -dot;
        end = Scaled(b, -1.0f);
    }
    // This branch also keeps sinTheta, the divisor below, well away from zero.
    if (dot > 0.9995f) {
        // Nearly the same rotation: the arc is flat enough for a normalised lerp.
        return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(end, t)));
    }
    const float theta = Mathf::Acos(dot);
    const float sinTheta = Mathf::Sin(theta);
    // The weights keep the angular speed constant. For a quarter turn theta is 45 degrees, so at t
    // = 0.5 both are 0.3827 / 0.7071 = 0.5412.
    const float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = Mathf::Sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(a, wa), Scaled(end, wb)));
}

// Follows the same arc as the slerp but not at constant angular speed; the sign on the second
// weight picks the shorter way.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t * sign)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. The cap at 1 prevents overshoot, and a
    // negative step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

} // namespace platform
