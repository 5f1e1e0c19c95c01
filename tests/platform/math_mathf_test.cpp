/*
 * Pins down the scalar math functions at the inputs where implementations tend to differ: NaN,
 * reversed bounds, halves, negative wrap-around, angles across 360 and zero time steps. Most tests
 * run small tables of inputs and expected results through stateless functions. The smoothing tests
 * differ: each call reads and updates a velocity passed by reference, and the step defaults to the
 * global Time::deltaTime, which their fixture saves and restores. The noise test samples a grid
 * and checks range, repeatability, continuity and period.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/frame/time.h"
#include "platform/math/mathf.h"

using namespace platform;

namespace {
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(MathfMinMax, NanArgumentYieldsTheOtherOne) {
    EXPECT_EQ(Mathf::Min(kNaN, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Min(2.0f, kNaN), 2.0f);
    EXPECT_EQ(Mathf::Max(kNaN, -1.0f), -1.0f);
    EXPECT_EQ(Mathf::Max(-1.0f, kNaN), -1.0f);
    EXPECT_TRUE(std::isnan(Mathf::Min(kNaN, kNaN)));
    // NaN is tried in the middle and, below, at the front of a list: a running result that starts
    // as NaN must still be replaced by the first real number. An empty list gives 0 rather than
    // failing.
    EXPECT_EQ(Mathf::Min({3.0f, kNaN, 1.0f}), 1.0f);
    EXPECT_EQ(Mathf::Max({kNaN, 4.0f, 2.0f}), 4.0f);
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max({-5, -2, -9}), -2);
    EXPECT_EQ(Mathf::Min(3, 7), 3);
}

TEST(MathfClamp, LowerBoundIsTestedFirstSoReversedBoundsFavourMin) {
    struct Case {
        float value, min, max, expected;
    };
    // With bounds 10 and 0, the value 5 is below 10 and returns 10 at once, without a second test
    // against 0. The value 15 passes the first test and is then cut to 0.
    const Case cases[] = {
        {5, 0, 10, 5},  {-1, 0, 10, 0}, {11, 0, 10, 10},
        // Reversed: below min gives min, everything else that is above max gives max.
        {5, 10, 0, 10}, {-5, 10, 0, 10}, {15, 10, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.value), static_cast<int>(c.min), static_cast<int>(c.max)),
                  static_cast<int>(c.expected));
    }
    // A float value with int bounds stays a float clamp.
    EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(MathfRounding, RoundsHalfToEvenAndIntConversionsFloorOrCeil) {
    struct Case {
        float in, rounded;
    };
    // Ties go to the even neighbour: 0.5 gives 0 and 2.5 gives 2, while 1.5 gives 2 and 3.5 gives
    // 4. Rounding -0.5 may yield negative zero, which still compares equal to 0.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.rounded)) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    // Converting NaN or an out-of-range float to int is undefined in plain C++, so the expected
    // result for both is fixed here as INT_MIN.
    EXPECT_EQ(Mathf::FloorToInt(kNaN), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MIN);
}

TEST(MathfSign, ZeroCountsAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so the sign has to come from a comparison and not from
    // the sign bit.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfApproximately, RelativeToleranceWithADenormalFloor) {
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Halving the smallest positive denormal rounds to zero. This holds only while denormals are
    // enabled in the floating-point unit.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);

    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance grows with the operands: at 1e6 a gap of 0.5 passes and 2 fails, while near 1
    // a gap of 1e-5 is already too much. Against zero the relative part all but vanishes, so 1e-45
    // passes through the fixed floor and 1e-40 does not.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true},       {1.0f, 1.00001f, false},
        {0.0f, 1e-45f, true},             {0.0f, 1e-40f, false},
        {1e6f, 1e6f + 0.5f, true},        {1e6f, 1e6f + 2.0f, false},
        {-3.0f, -3.0f, true},             {0.0f, -0.0f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
}

TEST(MathfInterpolation, LerpClampsAndInverseLerpHandlesEqualEnds) {
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 7.0f), 0.0f);
    // Descending ranges work because both differences are negative: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 20.0f), 1.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is 3t^2 - 2t^3, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
    // The third argument is a fraction, not a position between the ends as in shader smoothstep: 3
    // is clamped to 1 and gives the upper end, 4.
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 3.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, -5.0f, 2.0f), 3.0f);
}

TEST(MathfAngles, DeltaAngleIsTheShortSignedDifference) {
    struct Case {
        float current, target, expected;
    };
    // Results lie in (-180, 180]: a half turn is reported as +180 whichever way it was written,
    // and 181 becomes -179.
    const Case cases[] = {{0, 90, 90},    {90, 0, -90},  {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
                          {0, -180, 180}, {0, 540, 180}, {720, 30, 30},  {0, 181, -179}, {-90, 90, 180}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;

    // The short difference is +20, so a step of 5 gives 355. A step of 50 covers it and returns
    // the target as passed in, 10, not the equivalent 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    // The result is not wrapped back into 0..360: 350 + 20 * 0.5 stays 360.
    EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
}

TEST(MathfWrapping, RepeatAndPingPongWrapNegatives) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat(-1, 3) rounds the quotient down to -1, giving -1 + 3 = 2. PingPong wraps over twice
    // the length, so -1 becomes 5, and 3 - |5 - 3| = 1. At t equal to the length, Repeat is back
    // at 0 while PingPong is at its peak.
    const Case cases[] = {
        {-1.0f, 3.0f, 2.0f, 1.0f}, {7.0f, 3.0f, 1.0f, 1.0f}, {-3.0f, 3.0f, 0.0f, 3.0f},
        {3.0f, 3.0f, 0.0f, 3.0f},  {4.0f, 3.0f, 1.0f, 2.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},
        {-0.5f, 1.0f, 0.5f, 0.5f}, {2.5f, 1.0f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << "Repeat(" << c.t << ", " << c.length << ")";
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << "PingPong(" << c.t << ", " << c.length << ")";
    }
}

TEST(MathfPowersOfTwo, NextClosestAndTest) {
    struct Case {
        int value, next, closest;
        bool isPower;
    };
    // 5 is nearer to 4 than to 8, but the midpoints 6 and 12 go up. Zero counts as a power of two,
    // and 1 << 30 is the largest one an int can hold.
    const Case cases[] = {{0, 0, 0, true},   {1, 1, 1, true},     {3, 4, 4, false},      {5, 8, 4, false},
                          {6, 8, 8, false},  {8, 8, 8, true},     {12, 16, 16, false},   {1000, 1024, 1024, false},
                          {64, 64, 64, true}, {1 << 30, 1 << 30, 1 << 30, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    }
}

TEST(MathfFunctions, TranscendentalsAndLogBases) {
    EXPECT_FLOAT_EQ(Mathf::Sin(Mathf::PI / 6.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, -1.0f), 3.0f * Mathf::PI / 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Log10(1000.0f), 3.0f);
    // The logarithm of 1 is 0, so dividing by it would give infinity; base 1 must yield NaN
    // instead.
    EXPECT_TRUE(std::isnan(Mathf::Log(8.0f, 1.0f)));
    EXPECT_FLOAT_EQ(Mathf::Pow(2.0f, 10.0f), 1024.0f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::NegativeInfinity < 0.0f);
}

class MathfSmoothDamp : public ::testing::Test {
protected:
    // Time::deltaTime is process-wide, so a value left behind by one test would change every later
    // call that relies on the default step.
    void SetUp() override { savedDeltaTime_ = Time::deltaTime; }
    void TearDown() override { Time::deltaTime = savedDeltaTime_; }

private:
    float savedDeltaTime_ = 0.0f;
};

TEST_F(MathfSmoothDamp, ZeroSmoothTimeIsFlooredNotDividedBy) {
    float velocity = 0.0f;
    const float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.0f, Mathf::Infinity, 0.02f);
    EXPECT_TRUE(std::isfinite(out));
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_GT(out, 9.99f);
    EXPECT_LE(out, 10.0f);
}

TEST_F(MathfSmoothDamp, ConvergesWithoutPassingTheTarget) {
    float current = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        // The same velocity variable must be passed on every step, as it carries the motion from
        // one call to the next.
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(current, 10.0f) << "step " << i;
    }
    EXPECT_NEAR(current, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST_F(MathfSmoothDamp, OvershootLandsOnTargetWithZeroVelocity) {
    // Starting 0.01 short of the target at 100 units/s, a 0.1 s step would run past it. The result
    // is then set to the target itself, hence the exact comparisons, and the velocity is cleared
    // so that the next call does not carry on beyond it.
    float velocity = 100.0f;
    const float out = Mathf::SmoothDamp(9.99f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(out, 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST_F(MathfSmoothDamp, MaxSpeedLimitsTravel) {
    float current = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 60; ++i) current = Mathf::SmoothDamp(current, 100.0f, velocity, 1.0f, 1.0f, 1.0f / 60.0f);
    EXPECT_LE(current, 1.0f);  // one second at no more than 1 unit/s
    EXPECT_GT(current, 0.5f);
}

TEST_F(MathfSmoothDamp, DefaultStepIsTimeDeltaTime) {
    Time::deltaTime = 0.1f;
    // Each call writes to its velocity, so sharing one variable would start the second call from a
    // different state.
    float v1 = 0.0f, v2 = 0.0f;
    const float implicitStep = Mathf::SmoothDamp(0.0f, 5.0f, v1, 0.5f);
    const float explicitStep = Mathf::SmoothDamp(0.0f, 5.0f, v2, 0.5f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(implicitStep, explicitStep);
    EXPECT_EQ(v1, v2);
    EXPECT_GT(implicitStep, 0.0f);

    // A paused frame moves nothing and keeps the velocity finite.
    Time::deltaTime = 0.0f;
    float v3 = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, v3, 0.5f), 1.0f);
    EXPECT_TRUE(std::isfinite(v3));
}

TEST_F(MathfSmoothDamp, AngleTakesTheShortWayAcross360) {
    float angle = 350.0f;
    float velocity = 0.0f;
    const float first = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_GT(first, 350.0f);  // heads up through 360, not down through 180
    angle = first;
    for (int i = 0; i < 300; ++i) angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    // The angle settles at 370, not 10, because it keeps counting past 360. Compare such results
    // through DeltaAngle, as below.
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
}

TEST(MathfPerlinNoise, DeterministicSmoothAndInUnitRange) {
    // The extremes start at the opposite ends of the range so that the samples can only pull them
    // outwards.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 50; ++j) {
            const float x = static_cast<float>(i) * 0.173f - 17.0f;
            const float y = static_cast<float>(j) * 0.291f + 3.0f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // Continuous: a tiny step changes the value only a little.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f);
            lo = Mathf::Min(lo, n);
            hi = Mathf::Max(hi, n);
        }
    }
    EXPECT_LT(lo, 0.3f);  // actually varies
    EXPECT_GT(hi, 0.7f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);  // zero on lattice points
    // The pattern repeats every 256 units on both axes: 0.375 + 256 and 0.625 - 256. These
    // fractions are exact in binary, so the shift adds no rounding error.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(0.375f, 0.625f), Mathf::PerlinNoise(256.375f, -255.375f));
}
