/*
 * Defines a float colour and a byte colour that convert implicitly into each other, so either can
 * be passed where the other is expected. Float arithmetic works channel by channel, alpha
 * included, and does not clamp its results; going to bytes is where values are forced into range.
 * Float equality is approximate, byte equality exact.
 */
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/math/mathf.h"
#include "platform/math/vector4.h"

namespace platform {

struct Color32;

// A colour of four float channels, normally 0..1 (HDR values may exceed 1).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Alpha starts at 0 too, so a default colour is transparent, while the three-channel
    // constructor below makes an opaque one.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    // Implicit to and from Vector4 (x, y, z, w = r, g, b, a).
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    // Only declared here, because Color is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color white;
    static const Color black;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // Index 0..3 is r, g, b, a; anything else throws std::out_of_range.
    float operator[](int index) const;
    // Returns a reference, so assigning through the index changes the channel itself.
    float& operator[](int index);

    // Perceived brightness.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out; the result exceeds 1 for HDR colours.
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // "RGBA(1.000, 0.000, 0.000, 1.000)"
    std::string ToString() const;

    // Clamping t keeps the result between x and y; use LerpUnclamped to go beyond them.
    static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Extrapolates when t is outside 0..1: a channel going from 0.2 to 0.6 reaches 0.8 at t = 1.5.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Hue, saturation and value, each 0..1 (hue 0 is red).
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Alpha is 1. Without hdr the channels are clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // Alpha is added like the rest, so the sum of two opaque colours has alpha 2 until something
    // clamps it.
    friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Acts as a tint: white leaves a colour unchanged, and a zero channel removes that channel.
    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scales alpha as well: half of an opaque colour is also half transparent.
    friend constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    // The compound forms reuse the binary operators, so both follow the same channel rules.
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    // Approximate, as Vector4 ==.
    friend constexpr bool operator==(const Color& x, const Color& y) {
        // Going through Vector4 applies its tolerance, so two colours can compare equal while
        // their channels differ slightly.
        return Vector4{x.r, x.g, x.b, x.a} == Vector4{y.r, y.g, y.b, y.a};
    }
    friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Not pure (1, 1, 0): green is about 0.922 and blue about 0.016, so comparing with a hand-written
// yellow fails.
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
// A second spelling with the same value as gray; keep the two equal.
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// Equal to a default-constructed Color.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// A colour of four bytes. Converts implicitly to and from Color (channel / 255, and
// round(clamp01(channel) * 255)).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Values outside 0..1 are clamped first, so HDR brightness is lost in this direction.
    Color32(const Color& c);
    // Maps 255 to exactly 1 and 51 to 0.2. Converting the result back rounds to the same byte.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    std::uint8_t operator[](int index) const;
    std::uint8_t& operator[](int index);
    // "RGBA(255, 0, 0, 255)"
    std::string ToString() const;

    // Channels interpolated in float and truncated to bytes.
    static Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // An extrapolating t is allowed; each channel is then held within 0..255.
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t);

    friend constexpr bool operator==(const Color32& x, const Color32& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }
};

std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Color32& c);

} // namespace platform
