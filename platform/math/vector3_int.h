/*
 * Integer grid coordinates with exact arithmetic and comparison, unlike the tolerant equality of
 * Vector3. Work stays in int until a length is needed, which goes through float. The way to
 * Vector3 is implicit, while the way back must name its rounding through FloorToInt, CeilToInt or
 * RoundToInt.
 */
#pragma once
#include <iosfwd>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace platform {

// A 3D vector of ints (grid cells). Converts implicitly to Vector3.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    // The default z lets a 2D cell be written with two arguments.
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    // The casts are needed because brace initialization rejects narrowing from int to float.
    // Beyond 16777216 a float cannot hold every int, so large coordinates may be rounded.
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    static const Vector3Int zero;
    static const Vector3Int one;
    static const Vector3Int up;
    static const Vector3Int down;
    static const Vector3Int left;
    static const Vector3Int right;
    static const Vector3Int forward;
    static const Vector3Int back;

    int operator[](int index) const;
    // Gives write access to the component; the index must be 0 to 2, as for the const overload.
    int& operator[](int index);

    float magnitude() const { return Mathf::Sqrt(static_cast<float>(sqrMagnitude())); }
    // The sum is formed in int, so components must be small enough for their squares to fit
    // together; magnitude() and Distance() depend on this too.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    // Limits each axis on its own, both ends included: with 0 to 5, 7 becomes 5 and -2 becomes 0.
    // The upper limit is applied last, so it wins if min exceeds max.
    void Clamp(const Vector3Int& min, const Vector3Int& max) {
        x = Mathf::Min(max.x, Mathf::Max(min.x, x));
        y = Mathf::Min(max.y, Mathf::Max(min.y, y));
        z = Mathf::Min(max.z, Mathf::Max(min.z, z));
    }

    static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).magnitude(); }
    // Works per axis, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
    // 0). Together with Max this yields the corners of a bounding box.
    static Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Rounds down on negative axes too, so -0.5 belongs to cell -1, where a plain cast would give
    // 0.
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    friend constexpr Vector3Int operator*(const Vector3Int& a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, const Vector3Int& a) { return {a.x * d, a.y * d, a.z * d}; }
    // Integer division drops the fraction towards zero, so -3 / 2 is -1, not the -2 that flooring
    // would give. d must not be zero.
    friend constexpr Vector3Int operator/(const Vector3Int& a, int d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3Int& operator+=(const Vector3Int& o) { return *this = *this + o; }
    constexpr Vector3Int& operator-=(const Vector3Int& o) { return *this = *this - o; }
    friend constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr bool operator!=(const Vector3Int& a, const Vector3Int& b) { return !(a == b); }
};

// The constants are defined after the struct because a type is incomplete inside its own body;
// inline lets several sources include them.
inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

std::ostream& operator<<(std::ostream& os, const Vector3Int& v);

} // namespace platform
