/*
 * Defines an integer 2D vector for exact arithmetic and comparison. It turns into a Vector2
 * implicitly, but going back requires choosing FloorToInt, CeilToInt or RoundToInt. Lengths and
 * distances are computed in int first and become float only for the square root.
 */
#pragma once
#include <iosfwd>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"

namespace platform {

// A 2D vector of ints (grid cells, pixel sizes). Converts implicitly to Vector2.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // Float holds every integer only up to 16777216 in magnitude, so larger components may be
    // rounded.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    int operator[](int index) const;
    int& operator[](int index);

    float magnitude() const { return Mathf::Sqrt(static_cast<float>(sqrMagnitude())); }
    // The sum must fit in an int, which holds whenever both components lie within -32767..32767.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    // Components clamped into [min, max].
    void Clamp(const Vector2Int& min, const Vector2Int& max) {
        // The upper bound is applied last and wins if the bounds cross: x 4 with min 5 and max 3
        // gives 3.
        x = Mathf::Min(max.x, Mathf::Max(min.x, x));
        y = Mathf::Min(max.y, Mathf::Max(min.y, y));
    }

    static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).magnitude(); }
    static Vector2Int Min(const Vector2Int& a, const Vector2Int& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2Int Max(const Vector2Int& a, const Vector2Int& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }
    // Rounds towards negative infinity, so cells stay evenly sized across zero: (-0.5, 1.2) gives
    // (-1, 1), where CeilToInt gives (0, 2).
    static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(const Vector2Int& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }
    // A float factor is converted to int first, because the Vector2 operators are not considered
    // for a Vector2Int operand: (3, 4) * 1.5f multiplies by 1. Convert to Vector2 beforehand to
    // scale by a fraction.
    friend constexpr Vector2Int operator*(const Vector2Int& a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, const Vector2Int& a) { return {a.x * d, a.y * d}; }
    // Integer division drops the fraction towards zero: (7, -7) / 2 is (3, -3). The divisor must
    // not be 0.
    friend constexpr Vector2Int operator/(const Vector2Int& a, int d) { return {a.x / d, a.y / d}; }
    constexpr Vector2Int& operator+=(const Vector2Int& o) { return *this = *this + o; }
    constexpr Vector2Int& operator-=(const Vector2Int& o) { return *this = *this - o; }
    // Exact, unlike the tolerance used by Vector2.
    friend constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(const Vector2Int& a, const Vector2Int& b) { return !(a == b); }
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

std::ostream& operator<<(std::ostream& os, const Vector2Int& v);

} // namespace platform
