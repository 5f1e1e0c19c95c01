/*
 * Checks how rotations are built, combined, interpolated and taken apart. Each constructor is
 * judged by what its quaternion does to probe vectors or by its angle to a rotation built another
 * way, since q and -q describe the same rotation and components alone can mislead. Conversions to
 * Euler angles are tested as round trips, first where the angles are unique and then where only
 * the rotation can be compared. Degenerate input such as zero vectors, opposite directions and
 * identity has its own expected results.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

using namespace platform;

namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    if (Mathf::Abs(actual.x - expected.x) <= tolerance && Mathf::Abs(actual.y - expected.y) <= tolerance &&
        Mathf::Abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation (q and -q alike), within `degrees`.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float degrees = 1e-2f) {
    const float angle = Quaternion::Angle(a, b);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << angle << " degrees";
}

// A rotation leaves vectors along its own axis unchanged, so one probe could miss an error; three
// axes and one oblique vector cover each other.
const Vector3 kProbes[] = {Vector3::forward, Vector3::up, Vector3::right, Vector3(0.3f, -0.7f, 2.0f)};

} // namespace

TEST(QuaternionEuler, AppliesZThenXThenY) {
    // Each elementary rotation on its own, checked against the left-handed conventions:
    // +y yaw turns forward to the right, +x pitch turns forward down, +z roll turns right up.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up));

    const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 95}, {80, -30, 10}, {0, 90, 0}, {45, 0, 0},
                              {0, 0, 45},   {120, 250, -300}, {89, 1, 359}};
    for (const Vector3& e : angles) {
        const Quaternion q = Quaternion::Euler(e);
        const Quaternion qy = Quaternion::AngleAxis(e.y, Vector3::up);
        const Quaternion qx = Quaternion::AngleAxis(e.x, Vector3::right);
        const Quaternion qz = Quaternion::AngleAxis(e.z, Vector3::forward);
        // In a product the right-hand factor acts first, so qy * qx * qz means roll, then pitch,
        // then yaw.
        EXPECT_TRUE(SameRotation(q, qy * qx * qz, 1e-3f)) << e;
        for (const Vector3& v : kProbes) {
            // Z applied first: rotate by qz, then qx, then qy.
            EXPECT_TRUE(Near(q * v, qy * (qx * (qz * v)), 1e-4f)) << "Euler" << e << " * " << v;
        }
        // The dot product of a quaternion with itself is its squared length, so this checks that
        // the result is a unit quaternion.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    }
}

TEST(QuaternionEuler, EulerAnglesRoundTripModulo360) {
    // Pitch inside (-90, 90) so the decomposition is unique.
    const Vector3 angles[] = {{30, 45, 60},  {10, 200, 300}, {300, 20, -40}, {85, 10, 20},  {0, 0, 0},
                              {359, 1, 2},   {-60, -170, 0}, {0, 180, 0},    {-89, 45, 45}, {45, 359.5f, 180}};
    for (const Vector3& e : angles) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Angles come back in [0, 360), so an input of -40 returns as 320. That is why the
            // comparison below goes through DeltaAngle instead of plain subtraction.
            EXPECT_GE(back[i], 0.0f) << e;
            EXPECT_LT(back[i], 360.0f) << e;
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0.0f, 2e-3f) << "Euler" << e << " gave " << back;
        }
    }
}

TEST(QuaternionEuler, EulerAnglesOfAnyRotationRebuildIt) {
    // Pitch outside -90..90, and straight up/down where yaw and roll share an axis.
    const Vector3 angles[] = {{120, 0, 0}, {200, 30, 40}, {90, 30, 0}, {-90, 10, 20}, {90, 0, 45}, {270, 45, 0}};
    for (const Vector3& e : angles) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 decomposed = q.eulerAngles();
        // Many angle triples describe these rotations, so the rebuilt rotation is compared and not
        // the angles. The tolerance is looser because pitch is poorly conditioned near 90 degrees.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(decomposed), q, 0.05f)) << e << " -> " << decomposed;
    }
    const Vector3 flipped = Quaternion::Euler(120, 0, 0).eulerAngles();
    // A pitch of 120 is past vertical, so it is expressed as 180 - 120 = 60 with yaw and roll each
    // turned by 180.
    EXPECT_TRUE(Near(flipped, Vector3(60, 180, 180), 1e-3f));
}

TEST(QuaternionLookRotation, ForwardMapsOntoTheDirection) {
    // A zero direction has no heading, so the result is identity rather than NaN from normalizing
    // it, whatever up vector is given.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero, Vector3::right), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
    // Looking back is a half turn about y: the y component is sin(90) = 1 and w is cos(90) = 0.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::back), Quaternion(0, 1, 0, 0));

    // The last three directions are parallel, or almost parallel, to the default up vector. Its
    // cross product with them is zero or tiny there, so the right axis cannot simply be taken from
    // it.
    const Vector3 directions[] = {Vector3::right, Vector3::back, Vector3(1, 2, 3), Vector3(-4, 0.5f, -1),
                                  Vector3::up, Vector3::down, Vector3(0, 5, 0.00001f)};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized(), 1e-4f)) << d;
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // With a usable up, the rotated right stays horizontal and the rotated up leans upward.
    const Quaternion tilted = Quaternion::LookRotation(Vector3(1, 2, 3));
    EXPECT_NEAR(Vector3::Dot(tilted * Vector3::right, Vector3::up), 0.0f, 1e-5f);
    EXPECT_GT(Vector3::Dot(tilted * Vector3::up, Vector3::up), 0.0f);
    // A custom up: looking forward with up = right rolls the camera.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right));
    // Straight up with the default up pitches up by 90 degrees.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up).eulerAngles(), Vector3(270, 0, 0), 1e-3f));
}

TEST(QuaternionFromTo, TurnsFromOntoTo) {
    struct Case {
        Vector3 from, to;
    };
    // The table includes parallel pairs and opposite pairs. For opposite vectors the cross product
    // is zero and many axes would do, so the test asks for the mapped direction and the angle but
    // not for a particular axis.
    const Case cases[] = {{Vector3::forward, Vector3::right},  {Vector3::up, Vector3(1, 1, 0)},
                          {Vector3(1, 2, 3), Vector3(-3, 0, 1)}, {Vector3::forward, Vector3::forward * 4.0f},
                          {Vector3::forward, Vector3::back},   {Vector3::up, Vector3::down},
                          {Vector3(1, 1, 1), Vector3(-2, -2, -2)}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-5f)) << c.from << " -> " << c.to;
        // The rotation must turn by exactly the angle between the vectors, which rules out an
        // extra twist about the target direction.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(QuaternionInterpolation, SlerpLerpAndShortestPath) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b, 1e-3f));  // t clamped
    // Without clamping, t = 2 continues along the same arc to twice the angle, 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0), 1e-2f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));

    // -b is the same rotation as b: interpolation still takes the 45 degree way.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // The dot product of a and negB is negative, so one end has to be negated first. Otherwise the
    // path would cover 270 degrees the other way and its midpoint would be a yaw of -135.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));

    const Quaternion mid = Quaternion::Lerp(Quaternion::Euler(10, 20, 30), Quaternion::Euler(-40, 100, 5), 0.3f);
    // Blending components linearly gives a quaternion shorter than 1, so Lerp has to normalize its
    // result.
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    // Nearly equal rotations interpolate without blowing up.
    const Quaternion close = Quaternion::Euler(0, 0.001f, 0);
    // Slerp weights divide by the sine of the angle between the ends, which is almost zero here.
    // The true midpoint is only 0.0005 degrees from a, well inside the tolerance.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, close, 0.5f), a, 1e-2f));
}

TEST(QuaternionOps, InverseAngleAndRotateTowards) {
    const Quaternion q = Quaternion::Euler(30, -70, 15);
    // Comparing with == works despite rounding, because quaternion equality accepts a dot product
    // close enough to 1.
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity);
    EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::identity);
    for (const Vector3& v : kProbes) EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);

    const Quaternion target = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity, target, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, target), 60.0f, 1e-2f);
    // The target is only 90 degrees away, so a limit of 200 returns it without overshooting.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, target, 200.0f), target);
    // A negative limit turns away from the target: 10 degrees beyond the start makes the distance
    // 90 + 10 = 100.
    const Quaternion away = Quaternion::RotateTowards(Quaternion::identity, target, -10.0f);
    EXPECT_NEAR(Quaternion::Angle(away, target), 100.0f, 1e-2f);
}

TEST(QuaternionOps, AngleAxisRoundTripAndEquality) {
    const Quaternion q = Quaternion::AngleAxis(75.0f, Vector3(1, 2, 3));
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    // AngleAxis accepts an axis of any nonzero length, and the one read back has unit length.
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized(), 1e-5f));

    // Identity has no axis of its own, so a fixed one, right, is reported to keep the output
    // usable.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right);
    EXPECT_EQ(Quaternion::AngleAxis(40.0f, Vector3::zero), Quaternion::identity);

    // Equality is by dot product: the same rotation written as -q is not ==.
    EXPECT_TRUE(q == Quaternion::AngleAxis(75.0001f, Vector3(1, 2, 3)));
    // The dot product of q and -q is -1, far from 1. Code that wants to know whether two rotations
    // are the same should use Angle, as SameRotation does.
    EXPECT_FALSE(q == (Quaternion{-q.x, -q.y, -q.z, -q.w}));
    EXPECT_TRUE(q != Quaternion::identity);
    // The default is all zeros, not identity, and as == goes by dot product it equals nothing.
    const Quaternion unset;
    EXPECT_EQ(unset.x + unset.y + unset.z + unset.w, 0.0f);
    EXPECT_FALSE(unset == unset);
    EXPECT_EQ(Quaternion(0, 0, 0, 2).normalized(), Quaternion::identity);
    // There is no length to divide by, so normalizing falls back to identity; the line above
    // simply divides by 2.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity);
    EXPECT_EQ(Quaternion::identity.ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
    EXPECT_THROW(Quaternion::identity[4], std::out_of_range);
}
