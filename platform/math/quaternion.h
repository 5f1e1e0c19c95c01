#pragma once
#include <iosfwd>
#include <string>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace platform {

// A rotation as a unit quaternion. Euler angles are in degrees and apply Z first, then X,
// then Y (roll, pitch, yaw): Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// A default-constructed Quaternion is all zeros, not a rotation; start from identity.
struct Quaternion {
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Index 0..3 is x, y, z, w; anything else throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);

    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }
    // Euler angles in degrees, each in [0, 360). x is taken in [-90, 90] (as 0..90 and 270..360).
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    // Unit quaternion, identity when the length is below Mathf::Epsilon.
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Angle in degrees (0..360) and unit axis; identity gives 0 about (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up) { *this = LookRotation(view, up); }
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }
    // "(0.00000, 0.00000, 0.00000, 1.00000)"
    std::string ToString() const;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Rotation of `angle` degrees about axis (identity for an axis of about zero length).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Rotation whose forward (+z) is `forward` and whose up is as close to `upwards` as it
    // can be. A zero forward gives identity; a forward parallel to upwards turns +z onto it
    // along the shortest arc.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // Shortest rotation turning direction `from` onto direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Normalize(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations (0..180).
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter way.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // from turned towards to by at most maxDegreesDelta (negative values turn away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // The point rotated by q.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& p) {
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
    }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    // Approximate: Dot(a, b) > 1 - 1e-6. q and -q are the same rotation but compare unequal.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - kEpsilon; }
    friend constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

} // namespace platform
