#include "platform/math/random.h"

#include "platform/frame/reset_hooks.h"

namespace platform {

void RandomGenerator::InitState(int seed) {
    // Spread the seed over the four words with the classic 1812433253 multiplier; the
    // +1 keeps the state away from all zeros.
    state_.s0 = static_cast<std::uint32_t>(seed);
    state_.s1 = state_.s0 * 1812433253u + 1u;
    state_.s2 = state_.s1 * 1812433253u + 1u;
    state_.s3 = state_.s2 * 1812433253u + 1u;
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float RandomGenerator::value() {
    // 23 random bits over 2^23 - 1 steps, so 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int RandomGenerator::RangeInt(int min, int max) {
    if (min == max) return min;
    const std::int64_t lo = min < max ? min : max;
    const std::int64_t hi = min < max ? max : min;
    const auto span = static_cast<std::uint32_t>(hi - lo);
    const auto offset = static_cast<std::int64_t>(NextUInt() % span);
    // From min upwards when min < max; from min downwards otherwise.
    return static_cast<int>(min < max ? lo + offset : hi - offset);
}

float RandomGenerator::Range(float min, float max) {
    const float t = value();
    const float r = t * max + (1.0f - t) * min;
    // Keep rounding from stepping outside the closed range.
    return min <= max ? Mathf::Clamp(r, min, max) : Mathf::Clamp(r, max, min);
}

Vector3 RandomGenerator::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float radius = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle), z};
}

Vector3 RandomGenerator::insideUnitSphere() {
    const Vector3 direction = onUnitSphere();
    // Cube root of a uniform value spreads points evenly through the volume.
    return direction * static_cast<float>(std::cbrt(static_cast<double>(value())));
}

Vector2 RandomGenerator::insideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float radius = Mathf::Sqrt(value());
    return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle)};
}

Quaternion RandomGenerator::rotation() {
    // Uniform over rotations: two angles and a radius split on the unit 3-sphere.
    const float u1 = value();
    const float a2 = 2.0f * Mathf::PI * value();
    const float a3 = 2.0f * Mathf::PI * value();
    const float r1 = Mathf::Sqrt(1.0f - u1);
    const float r2 = Mathf::Sqrt(u1);
    return Quaternion::Normalize({r1 * Mathf::Sin(a2), r1 * Mathf::Cos(a2), r2 * Mathf::Sin(a3), r2 * Mathf::Cos(a3)});
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                                float valueMax, float alphaMin, float alphaMax) {
    const float h = Mathf::Lerp(hueMin, hueMax, value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, value());
    const float v = Mathf::Lerp(valueMin, valueMax, value());
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return c;
}

RandomGenerator& Random::shared() {
    static RandomGenerator generator(0);
    return generator;
}

namespace {
// A reset engine draws the start-up sequence again.
const ResetHook resetShared([] { Random::InitState(0); });
} // namespace

} // namespace platform
