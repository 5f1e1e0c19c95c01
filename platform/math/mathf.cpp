/*
 * Implements the longer scalar functions: list extremes, easing and stepping, their angle
 * variants, power-of-two rounding and gradient noise. The angle functions first reduce a
 * difference to the shortest signed turn, then work as in the linear case. Smoothing keeps no
 * state here: the caller holds the velocity and passes it back on each step. Noise reads one table
 * that is constant once built, so equal inputs give equal results.
 */
#include "platform/math/mathf.h"

#include <array>

namespace platform {

float Mathf::Log(float f, float p) {
    // Same special cases as a change of base in double: base 1 is undefined, and so are
    // bases 0 and +infinity for every f except 1.
    if (p == 1.0f) return std::numeric_limits<float>::quiet_NaN();
    if (f != 1.0f && (p == 0.0f || std::isinf(p))) return std::numeric_limits<float>::quiet_NaN();
    return D(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = std::numeric_limits<float>::quiet_NaN();
    for (float v : values) m = Min(m, v);
    return m;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = std::numeric_limits<float>::quiet_NaN();
    for (float v : values) m = Max(m, v);
    return m;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    // Seeding with the first value instead of 0 keeps a list of positive numbers from yielding 0;
    // the empty check must come first.
    int m = *values.begin();
    for (int v : values) m = v < m ? v : m;
    return m;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v > m ? v : m;
    return m;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends, so motion starts and stops gently; t = 0.25
    // becomes 0.156.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target when it is within reach prevents overshoot: 0 towards 10 by 3 goes 3,
    // 6, 9, 10.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The lower limit keeps the division below finite for a zero or negative time.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Padé-style approximation of exp(-omega * dt).
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    // The speed limit works by shortening the gap: with maxSpeed 10 and smoothTime 0.5, a gap of
    // 100 is treated as 5. The target is moved to match, hence the saved original for the crossing
    // test.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    // Must be computed before the velocity is overwritten, as it needs the old one.
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never pass the target: when the step would cross it (or we are on it), land on it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // (output - originalTarget) / deltaTime, written as zero so that a zero step
        // cannot turn the velocity into NaN.
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Moves the target to within half a turn of current, so damping takes the short way: from 350
    // to 10 it aims at 370. The result is not wrapped back.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Turns longer than half a circle go the other way: 10 to 350 is 340, so -20. An exact half
    // turn stays +180.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Steps towards current + delta, not target, so that the move follows the short way round.
    return MoveTowards(current, current + delta, maxDelta);
}

int Mathf::NextPowerOfTwo(int value) {
    auto v = static_cast<std::uint32_t>(value);
    // Subtracting first lets exact powers map to themselves. The shifts then fill every bit below
    // the highest: 5 becomes 4, then 7, then 8. Zero wraps to all ones and ends at 0 again.
    v -= 1u;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    v += 1u;
    // Results above 2^30 do not fit an int and become 0, as do negative inputs.
    return v > 0x40000000u ? 0 : static_cast<int>(v);
}

int Mathf::ClosestPowerOfTwo(int value) {
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    // Ties go up: 5 is nearer to 4, but 6 lies midway and gives 8.
    if (value - previous < next - value) return previous;
    return next;
}

namespace {

// A fixed permutation of 0..255, made once by a Fisher-Yates shuffle driven by a small
// linear congruential generator with a constant seed, then doubled so that lookups
// of (i + 1) never need wrapping.
struct PerlinTable {
    std::array<std::uint8_t, 512> p{};
    PerlinTable() {
        std::array<std::uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) base[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        // The seed and the constants below fix the table; changing one changes the noise
        // everywhere.
        std::uint32_t state = 0x2545F491u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // The shift drops the low bits, which repeat with short periods in this kind of
            // generator.
            const auto j = static_cast<std::size_t>((state >> 8) % static_cast<std::uint32_t>(i + 1));
            std::swap(base[static_cast<std::size_t>(i)], base[j]);
        }
        for (std::size_t i = 0; i < 512; ++i) p[i] = base[i & 255u];
    }
};

const PerlinTable& Table() {
    // Built on the first call only; C++ makes this initialisation thread-safe.
    static const PerlinTable table;
    return table;
}

// First and second derivatives are zero at 0 and 1, so neighbouring cells join without visible
// seams.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// One of eight gradients: the four diagonals and the four axes.
float Gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7u) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

// Lattice cell index (mod 256) of a floored coordinate.
int Cell(float floored) {
    // Reducing before the cast keeps huge coordinates within int range; the mask then makes
    // negative remainders positive, so -1 becomes 255.
    const double wrapped = std::fmod(static_cast<double>(floored), 256.0);
    return static_cast<int>(wrapped) & 255;
}

} // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x)) x = 0.0f;
    if (!std::isfinite(y)) y = 0.0f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = Cell(fx);
    const int yi = Cell(fy);
    const float xf = x - fx;
    const float yf = y - fy;
    const float u = Fade(xf);
    const float v = Fade(yf);

    const auto& p = Table().p;
    const auto at = [&](int i) { return p[static_cast<std::size_t>(i)]; };
    // The largest index is 255 + 255 + 1 = 511, the last entry of the doubled table.
    const std::uint8_t aa = at(at(xi) + yi);
    const std::uint8_t ab = at(at(xi) + yi + 1);
    const std::uint8_t ba = at(at(xi + 1) + yi);
    const std::uint8_t bb = at(at(xi + 1) + yi + 1);

    // Each gradient takes the offset from its own corner, hence the - 1.0f on the far sides. At
    // whole coordinates the offset from the near corner is zero, so the noise there is 0.5.
    const float x1 = LerpUnclamped(Gradient(aa, xf, yf), Gradient(ba, xf - 1.0f, yf), u);
    const float x2 = LerpUnclamped(Gradient(ab, xf, yf - 1.0f), Gradient(bb, xf - 1.0f, yf - 1.0f), u);
    const float n = LerpUnclamped(x1, x2, v);  // in [-1, 1]
    return Clamp01((n + 1.0f) * 0.5f);
}

} // namespace platform
