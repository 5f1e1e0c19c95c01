#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "platform/frame/time.h"

namespace platform {

// Scalar math in single precision, with the engine's conventions: angles in degrees where
// the name says Angle, interpolation helpers that clamp t unless named Unclamped, and
// transcendental functions evaluated in double and rounded to float once.
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), 1.401298e-45.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // --- basic functions -------------------------------------------------------------
    static float Abs(float f) { return std::fabs(f); }
    template <std::integral T>
    static int Abs(T value) {
        const int v = static_cast<int>(value);
        // Wraps for INT_MIN instead of overflowing.
        return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v;
    }
    // 1 for zero and positive values, -1 for negative ones (and NaN).
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float f) { return D(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return D(std::cos(static_cast<double>(f))); }
    static float Tan(float f) { return D(std::tan(static_cast<double>(f))); }
    static float Asin(float f) { return D(std::asin(static_cast<double>(f))); }
    static float Acos(float f) { return D(std::acos(static_cast<double>(f))); }
    static float Atan(float f) { return D(std::atan(static_cast<double>(f))); }
    static float Atan2(float y, float x) { return D(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
    static float Pow(float f, float p) { return D(std::pow(static_cast<double>(f), static_cast<double>(p))); }
    static float Exp(float power) { return D(std::exp(static_cast<double>(power))); }
    static float Log(float f) { return D(std::log(static_cast<double>(f))); }
    static float Log(float f, float p);
    static float Log10(float f) { return D(std::log10(static_cast<double>(f))); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halfway cases round to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f) { return std::nearbyint(f); }
    // Integer results; NaN and values outside the int range give INT_MIN.
    static int FloorToInt(float f) { return ToInt(std::floor(static_cast<double>(f))); }
    static int CeilToInt(float f) { return ToInt(std::ceil(static_cast<double>(f))); }
    static int RoundToInt(float f) { return ToInt(std::nearbyint(static_cast<double>(f))); }

    // --- min, max, clamp ---------------------------------------------------------------
    // A NaN argument is ignored: the other argument is returned.
    static float Min(float a, float b) {
        if (std::isnan(a)) return b;
        if (std::isnan(b)) return a;
        return a < b ? a : b;
    }
    static float Max(float a, float b) {
        if (std::isnan(a)) return b;
        if (std::isnan(b)) return a;
        return a > b ? a : b;
    }
    // Lists: NaN entries are skipped; an empty list gives 0.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    // Integer forms are picked only when every argument is integral, so that
    // Min(someFloat, 0) stays a float call.
    template <std::integral A, std::integral B>
    static int Min(A a, B b) { return static_cast<int>(a) < static_cast<int>(b) ? static_cast<int>(a) : static_cast<int>(b); }
    template <std::integral A, std::integral B>
    static int Max(A a, B b) { return static_cast<int>(a) > static_cast<int>(b) ? static_cast<int>(a) : static_cast<int>(b); }
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);

    // The lower bound is tested first: value < min gives min, else value > max gives max.
    // With reversed bounds every value below min returns min and the rest return max.
    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    template <std::integral V, std::integral A, std::integral B>
    static int Clamp(V value, A min, B max) {
        const int v = static_cast<int>(value);
        if (v < static_cast<int>(min)) return static_cast<int>(min);
        if (v > static_cast<int>(max)) return static_cast<int>(max);
        return v;
    }
    static float Clamp01(float value) {
        if (value < 0.0f) return 0.0f;
        if (value > 1.0f) return 1.0f;
        return value;
    }

    // --- interpolation -----------------------------------------------------------------
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static float InverseLerp(float a, float b, float value) {
        if (a != b) return Clamp01((value - a) / (b - a));
        return 0.0f;
    }
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    static float SmoothStep(float from, float to, float t);
    static float MoveTowards(float current, float target, float maxDelta);

    // Critically damped spring towards target. smoothTime is floored at 0.0001; the
    // result never overshoots target (when it would, it lands on target with zero velocity).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = Time::deltaTime);
    // The same for angles in degrees, taking the short way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = Time::deltaTime);

    // --- angles ------------------------------------------------------------------------
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // --- wrapping ----------------------------------------------------------------------
    // t wrapped into [0, length] (negative t wraps from the top).
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    // t bouncing between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    // --- powers of two -----------------------------------------------------------------
    // (value & (value - 1)) == 0, so 0 counts as a power of two.
    static bool IsPowerOfTwo(int value) {
        const auto v = static_cast<std::uint32_t>(value);
        return (v & (v - 1u)) == 0u;
    }
    // Smallest power of two >= value (0 for 0 and for values above 2^30).
    static int NextPowerOfTwo(int value);
    // Nearer of the powers of two around value; ties go up.
    static int ClosestPowerOfTwo(int value);

    // Classic 2D gradient noise remapped to 0..1; 0.5 on every integer lattice point,
    // repeating every 256 units.
    static float PerlinNoise(float x, float y);

private:
    static float D(double v) { return static_cast<float>(v); }
    static int ToInt(double v) {
        if (!(v >= -2147483648.0 && v < 2147483648.0)) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
};

} // namespace platform
