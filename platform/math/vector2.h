/*
 * Defines the 2D float vector as a plain value type, with the short arithmetic inline and the
 * guarded or longer operations only declared. Member functions such as Normalize and Scale change
 * the vector in place, while the static functions of the same name return a new one. Lerp clamps
 * its factor and then hands over to LerpUnclamped. Equality is approximate and shares kEpsilon
 * with Normalize, so changing that constant affects both.
 */
#pragma once
#include <concepts>
#include <iosfwd>
#include <string>

#include "platform/frame/time.h"
#include "platform/math/mathf.h"

namespace platform {

// A declaration is enough here because the converting constructor is a template. Code that
// actually converts a Vector3 needs its full definition.
struct Vector3;

// A 2D vector of floats.
struct Vector2 {
    static constexpr float kEpsilon = 0.00001f;
    // Compared with the product of two lengths in Angle, not with a single length.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Implicit from Vector3, dropping z. A template so that only a real Vector3 takes this
    // path (a type that merely converts to Vector3 does not).
    template <std::same_as<Vector3> V>
    constexpr Vector2(const V& v) : x(v.x), y(v.y) {}

    // Only declared here, since the class is still incomplete at this point and cannot yet have
    // constexpr members of its own type. The values follow the class.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Index 0 is x, 1 is y; anything else throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);

    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }
    float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    // Avoids the square root, so it suits comparing lengths, provided the limit is squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector, or zero when the magnitude is at most 1e-5.
    Vector2 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    void Scale(const Vector2& scale) {
        x *= scale.x;
        y *= scale.y;
    }
    // "(1.00, 2.00)"
    std::string ToString() const;

    static Vector2 Normalize(const Vector2& v);
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive counter-clockwise from `from` to `to`.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A factor outside 0..1 extrapolates: from (0, 0) to (10, 20), t 1.5 gives (15, 30).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Steps straight towards target and returns it exactly once within reach: from (0, 0) to (3,
    // 4) with a step of 2 gives (1.2, 1.6).
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Keeps the direction and shortens only vectors longer than maxLength: (3, 4) limited to 2
    // becomes (1.2, 1.6), while (1, 0) is returned unchanged.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Eases current towards target and returns the new position. Keep one currentVelocity per
    // animated value and pass it back unchanged. The default deltaTime is read afresh at each
    // call, and the default maxSpeed leaves the speed unlimited.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = Time::deltaTime);

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    // Multiplies by component and is not a dot product: (2, 3) * (4, 5) is (8, 15), whereas Dot
    // gives 23.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    // Has no check for zero, so callers that may divide by a zero length test it first, as
    // Normalize does.
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    // The sum is complete before the assignment, so v += v works even though o refers to the same
    // object.
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    // Approximate: equal when the squared distance is below 1e-10.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        // Closeness does not chain: x values 0, 0.000008 and 0.000016 match their neighbours, but
        // the first and last differ. Do not rely on this operator for hashing or as a strict key.
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }
    friend constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

std::ostream& operator<<(std::ostream& os, const Vector2& v);

} // namespace platform
