/*
 * Four-component float arithmetic whose lengths, dot products and comparisons all include w. Dot
 * is the base for length, projection and equality, and the compound assignments reuse the plain
 * operators, so a change to one of those carries over. The member forms of Normalize and Scale
 * overwrite the vector with the result of the static forms. Conversions to and from the smaller
 * vectors are implicit, so a Vector4 can lose components without a cast.
 */
#pragma once
#include <iosfwd>
#include <string>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

// A 4D vector of floats (homogeneous points, shader parameters, matrix columns).
struct Vector4 {
    // Used as a length in Normalize and squared in operator==, where squared distances are
    // compared.
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // In homogeneous coordinates w = 0 means a direction, which translation does not move; a point
    // needs the four-argument form with w = 1.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
    // Implicit from the smaller vectors with the missing components 0, and back, dropping them.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). A perspective
    // divide must be done before converting.
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    // Index 0..3 is x, y, z, w; anything else throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);

    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }
    float magnitude() const { return Mathf::Sqrt(Dot(*this, *this)); }
    // Avoids the square root, so it suits comparing lengths.
    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    Vector4 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // The two-argument call picks the static overload, so this does not recurse.
    void Scale(const Vector4& scale) { *this = Scale(*this, scale); }
    // "(1.00, 2.00, 3.00, 4.00)"
    std::string ToString() const;

    static Vector4 Normalize(const Vector4& v);
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    // The length of b cancels out, so it need not be a unit vector, but it must not be zero
    // because Dot(b, b) is the divisor. For (3, 4, 0, 0) onto (2, 0, 0, 0) the factor is 6/4 and
    // the result (3, 0, 0, 0).
    static Vector4 Project(const Vector4& a, const Vector4& b) { return b * (Dot(a, b) / Dot(b, b)); }
    // Clamping t keeps the result between a and b.
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0 to 1 continues along the line: from 2 to 6 with t = 1.5 gives 8.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Chosen per component, so the result can mix both inputs.
    static Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    // Approximate: equal when the squared distance is below 1e-10.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        // A tolerance is not transitive: x values 0, 0.000008 and 0.000016 match their neighbours,
        // but the first and last differ. Do not rely on this for hashing or ordering.
        const Vector4 d = a - b;
        return Dot(d, d) < kEpsilon * kEpsilon;
    }
    friend constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
};

// Defined here because the struct must be complete before a constant of its own type can be built.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

std::ostream& operator<<(std::ostream& os, const Vector4& v);

} // namespace platform
