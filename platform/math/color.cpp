/*
 * Converts colours between float and byte channels, between RGB and HSV, and to text. RGBToHSV
 * picks the dominant channel and leaves the arithmetic to one shared helper; HSVToRGB goes back by
 * cutting the hue into six sectors. Float channels become bytes by rounding, whereas interpolated
 * bytes are truncated.
 */
#include "platform/math/color.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace platform {

float Color::operator[](int index) const {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw std::out_of_range("Invalid Color index(" + std::to_string(index) + ")!");
    }
}

float& Color::operator[](int index) {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw std::out_of_range("Invalid Color index(" + std::to_string(index) + ")!");
    }
}

std::string Color::ToString() const {
    char buffer[160];
    // snprintf bounds the write to the buffer, however many digits a large channel prints.
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r),
                  static_cast<double>(g), static_cast<double>(b), static_cast<double>(a));
    return buffer;
}

namespace {

// HSV from the dominant channel and the two others in hue order after it; `sector` is
// the hue (in sixths) at which the dominant channel peaks.
void HsvFromDominant(float sector, float dominant, float next, float previous, float& h, float& s, float& v) {
    v = dominant;
    // Black has no hue or saturation, and returning here avoids dividing by v below.
    if (v == 0.0f) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    const float smallest = next > previous ? previous : next;
    const float range = v - smallest;
    if (range != 0.0f) {
        s = range / v;
        h = sector + (next - previous) / range;
    } else {
        s = 0.0f;
        h = sector + (next - previous);
    }
    h /= 6.0f;
    // Hues just before red come out negative and wrap round: (1, 0, 0.5) gives -0.5 sixths, or
    // -0.083, which becomes 0.917.
    if (h < 0.0f) h += 1.0f;
}

} // namespace

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    // The strict comparisons settle ties: red wins any tie for the largest channel, and green wins
    // over blue. Greys therefore take the red branch and get hue 0.
    if (rgb.b > rgb.g && rgb.b > rgb.r) HsvFromDominant(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
    else if (rgb.g > rgb.r) HsvFromDominant(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
    else HsvFromDominant(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    // Starting from white sets alpha to 1; the branches below write only r, g and b.
    Color c = white;
    if (s == 0.0f) {
        c.r = c.g = c.b = v;
    } else if (v == 0.0f) {
        c.r = c.g = c.b = 0.0f;
    } else {
        const float scaled = h * 6.0f;
        const int sector = Mathf::FloorToInt(scaled);
        // f is the position within the sector; p is the lowest channel, q falls and t rises as f
        // grows. Hue 0.25 at full s and v scales to 1.5, so sector 1 with f 0.5 gives (0.5, 1, 0).
        const float f = scaled - static_cast<float>(sector);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            // Sectors -1 and 6 repeat 5 and 0, so a hue slightly below 0 still works and a hue of
            // exactly 1 gives the same red as 0.
            case -1:
            case 5: c.r = v; c.g = p; c.b = q; break;
            case 0:
            case 6: c.r = v; c.g = t; c.b = p; break;
            case 1: c.r = q; c.g = v; c.b = p; break;
            case 2: c.r = p; c.g = v; c.b = t; break;
            case 3: c.r = p; c.g = q; c.b = v; break;
            case 4: c.r = t; c.g = p; c.b = v; break;
            default: c.r = c.g = c.b = 0.0f; break;  // hue outside -1/6 .. 7/6
        }
        if (!hdr) {
            c.r = Mathf::Clamp01(c.r);
            c.g = Mathf::Clamp01(c.g);
            c.b = Mathf::Clamp01(c.b);
        }
    }
    return c;
}

namespace {

std::uint8_t ToByte(float channel) {
    // Clamping before scaling keeps the rounded value within 0..255, so the cast cannot wrap; 0.2
    // becomes 51.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

std::uint8_t LerpByte(std::uint8_t x, std::uint8_t y, float t) {
    // The bytes are promoted to int before subtracting, so a falling channel gets a negative
    // difference: 200 towards 100 at 0.25 gives 175.
    const float value = static_cast<float>(x) + static_cast<float>(y - x) * t;
    // Truncation toward zero, kept inside the byte range for extrapolated t.
    return static_cast<std::uint8_t>(static_cast<int>(Mathf::Clamp(value, 0.0f, 255.0f)));
}

} // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::uint8_t Color32::operator[](int index) const {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw std::out_of_range("Invalid Color32 index(" + std::to_string(index) + ")!");
    }
}

std::uint8_t& Color32::operator[](int index) {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw std::out_of_range("Invalid Color32 index(" + std::to_string(index) + ")!");
    }
}

std::string Color32::ToString() const {
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) + ")";
}

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
}

// Follows the stream's own number format, unlike ToString, which fixes three decimals.
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& os, const Color32& c) { return os << c.ToString(); }

} // namespace platform
