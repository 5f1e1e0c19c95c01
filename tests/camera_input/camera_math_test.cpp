/*
 * Checks the camera's curve, direction, smoothing, range and plane functions against numbers
 * worked out by hand. The tests share no state, so their order does not matter. Several functions
 * answer through their arguments: the spherical conversions write to references, the roll, angle
 * and swap functions change what they are given, and SmoothDamp keeps its velocity in the caller's
 * variable from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera_input/math/interpolation.h"
#include "camera_input/math/math.h"

namespace game {
namespace {

struct CurveCase {
    const char* name;
    float (*fn)(float, float, float);
    float at0, atHalf, at1;
};

TEST(InterpolationTest, CurvesAtZeroHalfAndOne) {
    // LerpS2 weighs the goal by s = t + t^2 - t^3, so t = 0.5 gives 0.5 + 0.25 - 0.125 = 0.625, or
    // 6.25 of 10. LerpS3 gives the start that weight instead: 10 * (1 - 0.625) = 3.75. The casts
    // name the float overloads, since these curves have vector forms too.
    const CurveCase cases[] = {
        {"Lerp", &Interpolation::Lerp, 0.0f, 5.0f, 10.0f},
        {"LerpS", static_cast<float (*)(float, float, float)>(&Interpolation::LerpS), 0.0f, 5.0f, 10.0f},
        {"LerpS2", static_cast<float (*)(float, float, float)>(&Interpolation::LerpS2), 0.0f, 6.25f, 10.0f},
        // Runs backwards: t = 0 gives b.
        {"LerpS3", static_cast<float (*)(float, float, float)>(&Interpolation::LerpS3), 10.0f, 3.75f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.fn(0.0f, 10.0f, 0.0f), c.at0);
        EXPECT_FLOAT_EQ(c.fn(0.0f, 10.0f, 0.5f), c.atHalf);
        EXPECT_FLOAT_EQ(c.fn(0.0f, 10.0f, 1.0f), c.at1);
    }
}

TEST(InterpolationTest, LerpS2EndsExactlyOnTheGoal) {
    // a + (b - a) * 1 would miss b by a rounding step for values like these.
    const float pairs[][2] = {{0.1f, 0.3f}, {60.0f, 40.0f}, {-80.0f, -50.0f}, {1e-3f, 7.7f}, {3.3f, -1e6f}};
    for (const auto& p : pairs) {
        EXPECT_EQ(Interpolation::LerpS2(p[0], p[1], 1.0f), p[1]);
        EXPECT_EQ(Interpolation::LerpS2(p[0], p[1], 0.0f), p[0]);
        EXPECT_EQ(Interpolation::LerpS2(Vector3(p[0], p[1], p[0]), Vector3(p[1], p[0], p[1]), 1.0f).x, p[1]);
    }
}

// With s = 0.625 halfway, y falls from 10 to 3.75 and z climbs from -4 to -4 + 8 * 0.625 = 1.
// Without a clamp a t outside 0 to 1 runs past the ends, so a caller that must stay between them
// has to limit t itself.
TEST(InterpolationTest, VectorFormsShareTheScalarCurveAndTIsNotClamped) {
    const Vector3 a(0, 10, -4), b(10, 0, 4);
    const Vector3 v = Interpolation::LerpS2(a, b, 0.5f);
    EXPECT_FLOAT_EQ(v.x, 6.25f);
    EXPECT_FLOAT_EQ(v.y, 3.75f);
    EXPECT_FLOAT_EQ(v.z, 1.0f);
    const Vector2 w = Interpolation::LerpS(Vector2(0, 0), Vector2(10, -10), 0.5f);
    EXPECT_FLOAT_EQ(w.x, 5.0f);
    EXPECT_FLOAT_EQ(w.y, -5.0f);
    EXPECT_FLOAT_EQ(Interpolation::LerpS3(Vector2(0, 0), Vector2(10, 20), 0.5f).y, 7.5f);
    // t = 2: s = 2 + 4 - 8 = -2.
    EXPECT_FLOAT_EQ(Interpolation::LerpS2(0.0f, 10.0f, 2.0f), -20.0f);
    EXPECT_FLOAT_EQ(Interpolation::Lerp(0.0f, 10.0f, -0.5f), -5.0f);
    // The fade-in use: LerpS3 with 1 - t gives 2t^2 - t^3.
    EXPECT_FLOAT_EQ(Interpolation::LerpS3(0.0f, 1.0f, 1.0f - 0.5f), 2 * 0.25f - 0.125f);
    EXPECT_FLOAT_EQ(Interpolation::LerpExpN(0.0f, 10.0f, 0.5f, 2.0f), 2.5f);
}

TEST(InterpolationTest, UncalledHelpers) {
    // The arguments are time, start, change and duration. The third is an amount to add, not a
    // goal, so the end value is 2 + 8 = 10 and the halfway value 2 + 4 = 6.
    EXPECT_FLOAT_EQ(Interpolation::EaseInOutCubic(0.0f, 2.0f, 8.0f, 4.0f), 2.0f);
    EXPECT_FLOAT_EQ(Interpolation::EaseInOutCubic(2.0f, 2.0f, 8.0f, 4.0f), 6.0f);
    EXPECT_FLOAT_EQ(Interpolation::EaseInOutCubic(4.0f, 2.0f, 8.0f, 4.0f), 10.0f);
    EXPECT_FLOAT_EQ(Interpolation::EaseInOutCubic(1.0f, 0.0f, 8.0f, 4.0f), 0.5f);   // 4 * 0.5^3

    // InterpolateTowards returns the change to add, not the new value. It is at most speed * dt, 2
    // here, is cut to the gap that is left (1 gives 1), and takes the sign of the gap.
    struct { float prev, next, speed, dt, change; } towards[] = {
        {0, 10, 2, 1, 2}, {0, 1, 2, 1, 1}, {0, -10, 2, 1, -2}, {0, -1, 2, 1, -1}, {5, 5, 2, 1, 0},
    };
    for (const auto& c : towards)
        EXPECT_FLOAT_EQ(Interpolation::InterpolateTowards(c.prev, c.next, c.speed, c.dt), c.change);

    // The segment runs between the two middle points: t = 0 gives p1 and t = 1 gives p2, while p0
    // and p3 only shape the path.
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 1, 0), p3(4, 4, 0);
    EXPECT_EQ(Interpolation::CatmullRom(p0, p1, p2, p3, 0.0f), p1);
    EXPECT_EQ(Interpolation::CatmullRom(p0, p1, p2, p3, 1.0f), p2);
    EXPECT_EQ(Interpolation::Cubic(p0, p1, p2, p3, 0.0f), p1);
    EXPECT_EQ(Interpolation::Cubic(p0, p1, p2, p3, 1.0f), p2);
    // Points on a line with even spacing stay on it.
    EXPECT_EQ(Interpolation::CatmullRom({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.5f), Vector3(1.5f, 0, 0));
}

// Two angles cannot hold a length, so (0, 0, -3) comes back as (0, 0, -1) and the comparison is
// with the normalized vector. Straight up and down are included because yaw has no meaning there:
// the horizontal part stays near zero whichever yaw is returned.
TEST(CameraMathTest, SphericalRoundTripGivesTheUnitDirection) {
    const Vector3 dirs[] = {{0, 0, 1},  {1, 0, 0},   {0, 0, -3}, {-2, 1, 0.5f}, {0.3f, -4, 2},
                            {5, 5, 5},  {-1, -1, -1}, {0, 2, 0},  {0, -1, 0},    {1e-3f, 0, -1}};
    for (const Vector3& d : dirs) {
        float rotX = 0, rotZ = 0;
        Math::ToSpherical(d, rotX, rotZ);
        Vector3 back;
        Math::ToCartesian(rotX, rotZ, back);
        const Vector3 unit = d.normalized();
        EXPECT_NEAR(back.x, unit.x, 1e-6f) << d;
        EXPECT_NEAR(back.y, unit.y, 1e-6f) << d;
        EXPECT_NEAR(back.z, unit.z, 1e-6f) << d;
        EXPECT_NEAR(back.magnitude(), 1.0f, 1e-6f);
    }
}

// Yaw 0 faces +z and a positive yaw turns toward +x, so a quarter turn gives (1, 0, 0). At a pitch
// of -45 degrees y is -sin 45 and z is cos 45.
TEST(CameraMathTest, YawAndPitchDirectionConvention) {
    struct { float yaw, pitch; Vector3 dir; } cases[] = {
        {0, 0, {0, 0, 1}},
        {Mathf::PI / 2, 0, {1, 0, 0}},
        {-Mathf::PI / 2, 0, {-1, 0, 0}},
        {Mathf::PI, 0, {0, 0, -1}},
        {0, Mathf::PI / 2, {0, 1, 0}},           // positive pitch looks up
        {0, -Mathf::PI / 4, {0, -0.70710677f, 0.70710677f}},
    };
    for (const auto& c : cases) {
        Vector3 d;
        Math::ToCartesian(c.yaw, c.pitch, d);
        EXPECT_NEAR(d.x, c.dir.x, 1e-6f);
        EXPECT_NEAR(d.y, c.dir.y, 1e-6f);
        EXPECT_NEAR(d.z, c.dir.z, 1e-6f);
    }
    // rotX starts at 1 so that the check for 0 proves the call wrote it.
    float rotX = 1, rotZ = 0;
    Math::ToSpherical(Vector3(0, 1, 0), rotX, rotZ);
    EXPECT_FLOAT_EQ(rotZ, Mathf::PI / 2);
    EXPECT_EQ(rotX, 0.0f);   // atan2(0, 0)
}

// VectorXZ drops the height and normalizes the rest: (3, 4) has length 5, giving 0.6 and 0.8. A
// vertical vector leaves nothing to normalize and yields zero.
TEST(CameraMathTest, VectorXZAndRollRemoval) {
    EXPECT_EQ(Math::VectorXZ(Vector3(3, 7, 4)), Vector3(0.6f, 0, 0.8f));
    EXPECT_EQ(Math::VectorXZ(Vector3(0, 7, 0)), Vector3::zero);

    Quaternion rolled = Quaternion::Euler(20, 35, 40);
    const Vector3 forward = rolled * Vector3::forward;
    Math::CorrectRotationUp(rolled);
    const Vector3 after = rolled * Vector3::forward;
    EXPECT_NEAR(Vector3::Distance(after, forward), 0.0f, 1e-5f);
    // No roll: the right axis lies level.
    EXPECT_NEAR((rolled * Vector3::right).y, 0.0f, 1e-6f);
    // A level right axis would also fit a view lying upside down; this rules that out.
    EXPECT_GT((rolled * Vector3::up).y, 0.0f);
}

TEST(CameraMathTest, SmoothDampMatchesTheEngineAndNeverOvershoots) {
    // v1 and v2 are the two functions' separate velocities. Each step feeds the next, so a
    // difference would spread; ASSERT_EQ stops at the first one. The 200 steps cover 4 s, over 13
    // smooth times, enough to come within 0.001 of 10.
    float v1 = 0, v2 = 0, a = 0, b = 0;
    for (int i = 0; i < 200; ++i) {
        a = Math::SmoothDamp(a, 10.0f, v1, 0.3f, Mathf::Infinity, 0.02f);
        b = Mathf::SmoothDamp(b, 10.0f, v2, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_EQ(a, b);
        ASSERT_LE(a, 10.0f);
    }
    EXPECT_NEAR(a, 10.0f, 1e-3f);

    // Smooth time 0 is floored at 0.0001 s: the first step all but lands on the goal.
    float v = 0;
    const float first = Math::SmoothDamp(0.0f, 5.0f, v, 0.0f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(first, 5.0f, 1e-3f);
    EXPECT_LE(first, 5.0f);
    EXPECT_FALSE(std::isnan(v));
    // A zero step changes nothing and keeps the velocity finite.
    v = 0;
    EXPECT_EQ(Math::SmoothDamp(1.0f, 5.0f, v, 0.5f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_FALSE(std::isnan(v));
    // The change is limited to maxSpeed * smoothTime.
    v = 0;
    const float limited = Math::SmoothDamp(0.0f, 100.0f, v, 1.0f, 2.0f, 0.02f);
    // The bound is twice maxSpeed times the step, 2 * 0.02 * 2 = 0.08, tiny beside the gap of 100.
    EXPECT_LT(limited, 2.0f * 0.02f * 2.0f);
}

TEST(CameraMathTest, RangesAndConvergence) {
    EXPECT_FLOAT_EQ(Math::NormalizeValueInRange(5, 0, 10), 0.5f);
    EXPECT_FLOAT_EQ(Math::NormalizeValueInRange(15, 0, 10), 1.0f);
    EXPECT_FLOAT_EQ(Math::NormalizeValueInRange(-5, 0, 10), 0.0f);
    EXPECT_FLOAT_EQ(Math::NormalizeValueInRange(3, 4, 4), 1.0f);   // empty range
    EXPECT_FLOAT_EQ(Math::DeNormalizeValueInRange(0.25f, 2, 6), 3.0f);
    EXPECT_FLOAT_EQ(Math::DeNormalizeValueInRange(2.0f, 2, 6), 6.0f);
    EXPECT_TRUE(Math::IsInRange(4, 4, 5));
    EXPECT_FALSE(Math::IsInRange(5.1f, 4, 5));
    EXPECT_FLOAT_EQ(Math::ExpN(2, 3), 8.0f);
    EXPECT_FLOAT_EQ(Math::Sqr(-3), 9.0f);

    // The goal comes first, then the current value; the last two multiply to the largest step, 0.5
    // * 4 = 2. From 0 toward 10 that gives 2, while 9 is less than a step away and lands on 10.
    EXPECT_FLOAT_EQ(Math::ConvergeToValue(10, 0, 0.5f, 4), 2.0f);
    EXPECT_FLOAT_EQ(Math::ConvergeToValue(10, 9, 0.5f, 4), 10.0f);
    EXPECT_FLOAT_EQ(Math::ConvergeToValue(0, 10, 0.5f, 4), 8.0f);
    EXPECT_FLOAT_EQ(Math::ConvergeToValue(0, 1, 0.5f, 4), 0.0f);

    // One correction each way, not a full wrap.
    float angle = 4.0f * Mathf::PI;
    Math::ToPIRange(angle);
    EXPECT_FLOAT_EQ(angle, 2.0f * Mathf::PI);
    angle = -3.5f;
    Math::ToPIRange(angle);
    EXPECT_FLOAT_EQ(angle, -3.5f + 2.0f * Mathf::PI);
    angle = 1.0f;
    Math::ToPIRange(angle);
    EXPECT_FLOAT_EQ(angle, 1.0f);

    int x = 1, y = 2;
    Math::Swap(x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
}

TEST(CameraMathTest, ThreePlanesMeetInOnePoint) {
    const Plane px(Vector3(1, 0, 0), Vector3(1, 0, 0));
    const Plane py(Vector3(0, 1, 0), Vector3(0, 2, 0));
    const Plane pz(Vector3(0, 0, -1), Vector3(0, 0, 3));
    EXPECT_EQ(Math::Intersection3Planes(px, py, pz), Vector3(1, 2, 3));
    // This plane is x + y = 4, so with y = 2 the meeting point has x = 2. The distance to the
    // plane covers x, which has no check of its own.
    const Plane tilted(Vector3(1, 1, 0).normalized(), Vector3(4, 0, 0));
    const Vector3 p = Math::Intersection3Planes(tilted, py, pz);
    EXPECT_NEAR(tilted.GetDistanceToPoint(p), 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    // Parallel planes have no common point.
    EXPECT_EQ(Math::Intersection3Planes(px, px, pz), Vector3::zero);
}

} // namespace
} // namespace game
