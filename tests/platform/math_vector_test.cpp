/*
 * Pins down the numerical behaviour of the vector types, mostly by running small inputs with
 * hand-worked results through their operators and static functions. Vector equality is itself
 * approximate, so EXPECT_EQ on two float vectors forgives a distance of about 1e-5, while on plain
 * floats it is exact. Near serves where results go through trigonometry or many steps and need a
 * per-component tolerance. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/math/math.h"  // the umbrella header must stay self-contained
#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"
#include "platform/math/vector3_int.h"
#include "platform/math/vector4.h"

using namespace platform;

namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    // A NaN component makes its comparison false, so it is reported as a failure and never passes
    // as near.
    if (Mathf::Abs(actual.x - expected.x) <= tolerance && Mathf::Abs(actual.y - expected.y) <= tolerance &&
        Mathf::Abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

} // namespace

TEST(Vector3Basics, ConstantsFollowTheLeftHandedFrame) {
    // With the usual cross product formula (1,0,0) x (0,1,0) is (0,0,1), so forward has to be +z
    // for this to hold.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(-Vector3::forward, Vector3::back);
    EXPECT_EQ(-Vector3::up, Vector3::down);
    EXPECT_EQ(-Vector3::right, Vector3::left);
    EXPECT_EQ(Vector3::one, Vector3(1, 1, 1));
    EXPECT_EQ(Vector3::zero.sqrMagnitude(), 0.0f);
    EXPECT_TRUE(std::isinf(Vector3::positiveInfinity.x));
    static_assert(Vector3::forward.z == 1.0f, "constants are usable at compile time");
}

// The squared limit of 1e-10 corresponds to a distance of 1e-5. Equality of this kind is not
// transitive: a chain of equal neighbours can end far from where it began.
TEST(Vector3Basics, EqualityIsApproximateOnSquaredDistance) {
    EXPECT_TRUE(Vector3(1, 0, 0) == Vector3(1.000001f, 0, 0));   // 1e-12 < 1e-10
    EXPECT_FALSE(Vector3(1, 0, 0) == Vector3(1.00002f, 0, 0));   // 4e-10
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.001f));
    EXPECT_TRUE(Vector2(1, 0) == Vector2(1.000001f, 0));
    EXPECT_FALSE(Vector2(1, 0) == Vector2(1.00002f, 0));
}

TEST(Vector3Basics, OperatorsAndIndexing) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(v * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * v, Vector3(2, 4, 6));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(-v, Vector3(-1, -2, -3));
    v[2] = 9.0f;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
    // v is (1, 2, 9) after the indexed write, (2, 3, 10) after adding one, and (4, 6, 20) after
    // doubling.
    v += Vector3::one;
    v *= 2.0f;
    EXPECT_EQ(v, Vector3(4, 6, 20));
    EXPECT_EQ(v.ToString(), "(4.00, 6.00, 20.00)");
}

TEST(Vector3Basics, ImplicitConversionsBetweenSizes) {
    const Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo.x, 1.0f);
    EXPECT_EQ(fromTwo.y, 2.0f);
    EXPECT_EQ(fromTwo.z, 0.0f);
    const Vector2 fromThree = Vector3(4, 5, 6);
    EXPECT_EQ(fromThree, Vector2(4, 5));
    const Vector4 four = Vector3(1, 2, 3);
    // A widened Vector3 gets w = 0, not 1, so a 4x4 transform would treat it as a direction and
    // skip the translation.
    EXPECT_EQ(four.w, 0.0f);
    // Narrowing drops w without dividing by it: the result is (7, 8, 9), not (0.7, 0.8, 0.9).
    const Vector3 back = Vector4(7, 8, 9, 10);
    EXPECT_EQ(back, Vector3(7, 8, 9));
    const Vector2 xy = Vector4(7, 8, 9, 10);
    EXPECT_EQ(xy, Vector2(7, 8));
    const Vector3 cell = Vector3Int(1, -2, 3);
    EXPECT_EQ(cell, Vector3(1, -2, 3));
    const Vector2 pixel = Vector2Int(4, 5);
    EXPECT_EQ(pixel, Vector2(4, 5));
}

TEST(Vector3Length, NormalizedIsZeroForTinyVectors) {
    EXPECT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_EQ(Vector3(3, 4, 0).sqrMagnitude(), 25.0f);
    EXPECT_EQ(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0));
    // Short vectors give zero instead of a division by a near-zero length, so callers must expect
    // a result that has no direction.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized(), Vector3::zero);  // at most 1e-5 counts as zero
    EXPECT_EQ(Vector3(2e-5f, 0, 0).normalized(), Vector3::right);
    Vector3 v{0, 0, -7};
    // The in-place form changes v itself, whereas normalized() returns a new vector.
    v.Normalize();
    EXPECT_EQ(v, Vector3::back);
    EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero);
    // All four components count towards the length, w included.
    EXPECT_EQ(Vector4(0, 0, 0, 2).normalized(), Vector4(0, 0, 0, 1));
    // The difference is (0, 3, 4), which has length 5.
    EXPECT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(Vector3Angles, AngleIsUnsignedDegreesAndSignedAngleFollowsTheAxis) {
    struct Case {
        Vector3 from, to;
        // The sign comes from the side of the axis on which the cross product of from and to
        // falls. Forward x right is up, giving +90, and forward x left is down, giving -90.
        // Lengths do not matter, and a zero vector yields 0.
        float angle, signedAboutUp;
    };
    const Case cases[] = {
        {Vector3::forward, Vector3::right, 90.0f, 90.0f},  // turning right about up is positive
        {Vector3::forward, Vector3::left, 90.0f, -90.0f},
        {Vector3::right, Vector3::left, 180.0f, 180.0f},   // sign of a zero cross product is +
        {Vector3::forward, Vector3(1, 0, 1), 45.0f, 45.0f},
        {Vector3::forward, Vector3::forward * 3.0f, 0.0f, 0.0f},
        {Vector3::zero, Vector3::up, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f) << c.from << " -> " << c.to;
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAboutUp, 1e-3f) << c.from << " -> " << c.to;
    }
    // Nearly parallel vectors whose normalised dot rounds past 1 still give 0, not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3(1, 1e-4f, 0), Vector3(1, 1.0001e-4f, 0)), 0.0f);
    // The 2D form takes no axis because the plane fixes the sense of rotation.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);  // counter-clockwise positive
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2(-1, -1)), 180.0f, 1e-4f);
}

TEST(Vector3Interpolation, LerpClampsSlerpArcsAndMoveTowardsStops) {
    // Lerp limits the parameter to 0..1, so 2 gives the end point and -1 the start. LerpUnclamped
    // extrapolates instead: 2 lands at twice the distance.
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3(10, 0, 0), 2.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3(10, 0, 0), -1.0f), Vector3::zero);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3(10, 0, 0), 2.0f), Vector3(20, 0, 0));

    // Slerp turns the direction and interpolates the length linearly.
    const Vector3 half = Vector3::Slerp(Vector3::forward, Vector3::right * 3.0f, 0.5f);
    // The lengths 1 and 3 meet at 2, and the 90 degree turn is halved to 45.
    EXPECT_TRUE(Near(half, Vector3(1, 0, 1).normalized() * 2.0f));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 1.5f), Vector3::right));
    // A parameter of 2 doubles the quarter turn from forward to right, which ends at back.
    EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::forward, Vector3::right, 2.0f), Vector3::back));
    // Opposite vectors still go round an arc of unit length.
    const Vector3 across = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    EXPECT_NEAR(across.magnitude(), 1.0f, 1e-5f);
    // Opposite vectors do not determine a plane for the arc, so only the length and the right
    // angle are checked, not a particular direction.
    EXPECT_NEAR(Vector3::Dot(across, Vector3::forward), 0.0f, 1e-5f);

    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(1, 0, 0), 3.0f), Vector3(1, 0, 0));
    // The target is 5 away and the step is 10, so the result is the target itself, with no
    // overshoot.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(0, 3, 4), 10.0f), Vector3(0, 3, 4));
}

TEST(Vector3Interpolation, RotateTowardsLimitsAngleAndLength) {
    // The angle step is in radians, unlike the degrees that Angle returns. PI / 4 is half of the
    // quarter turn, and a length step of 0 keeps the length at 1.
    const Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::right, Mathf::PI / 4.0f, 0.0f);
    EXPECT_TRUE(Near(turned, Vector3(1, 0, 1).normalized()));
    // The turn never passes the target, and the length moves by at most the magnitude step.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, Mathf::PI, 1.0f), Vector3::right * 2.0f));
    // The length shrinks from 2 to 1 and stops there, although the step would allow a change of 5.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward * 2.0f, Vector3::right, Mathf::PI, 5.0f), Vector3::right));
    // Opposite vectors turn about some perpendicular axis.
    const Vector3 away = Vector3::RotateTowards(Vector3::forward, Vector3::back, Mathf::PI / 2.0f, 0.0f);
    EXPECT_NEAR(away.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(away, Vector3::forward), 0.0f, 1e-5f);
}

TEST(Vector3Projection, ProjectReflectAndClamp) {
    // The vector projected onto need not be a unit vector: the dot product 10 over the squared
    // length 25, times (0, 5, 0), gives (0, 2, 0).
    EXPECT_EQ(Vector3::Project(Vector3(1, 2, 3), Vector3::up * 5.0f), Vector3(0, 2, 0));
    // A zero direction would mean dividing by zero, so the result is defined as zero.
    EXPECT_EQ(Vector3::Project(Vector3(1, 2, 3), Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3::up * 2.0f), Vector3(1, 0, 3));
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
    // The length is 5, so every component is scaled by 2.5 / 5. The next case is already short
    // enough and comes back unchanged.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 10.0f), Vector3(3, 4, 0));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 6)), Vector3(1, 4, 3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 4, 6)), Vector3(2, 5, 6));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up), Vector2(1, 1));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    // Multiplying two Vector2 values works per component and is not a dot product.
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
}

TEST(Vector3Projection, OrthoNormalizeBuildsAnOrthonormalBasis) {
    Vector3 normal{0, 2, 0};
    Vector3 tangent{1, 1, 0};
    Vector3 binormal{1, 1, 1};
    // All three arguments are changed in place, in order: each loses its parts along the earlier
    // ones and is then normalised. The tangent (1, 1, 0) loses its y part and becomes right, and
    // (1, 1, 1) keeps only z.
    Vector3::OrthoNormalize(normal, tangent, binormal);
    EXPECT_EQ(normal, Vector3::up);
    EXPECT_EQ(tangent, Vector3::right);
    EXPECT_EQ(binormal, Vector3::forward);

    Vector3 n{0, 0, 1};
    Vector3 parallel{0, 0, 5};  // no usable tangent: any perpendicular is chosen
    Vector3::OrthoNormalize(n, parallel);
    EXPECT_NEAR(parallel.magnitude(), 1.0f, 1e-6f);
    // Any perpendicular is acceptable, so the test checks the properties and not a fixed vector.
    EXPECT_NEAR(Vector3::Dot(n, parallel), 0.0f, 1e-6f);
}

TEST(Vector3SmoothDamp, ConvergesWithoutOvershootAndFloorsSmoothTime) {
    const Vector3 target{10, -4, 2};
    Vector3 current = Vector3::zero;
    // SmoothDamp reads and updates this on every call, so the caller has to keep it between steps
    // for the motion to stay smooth.
    Vector3 velocity = Vector3::zero;
    float previousDistance = Vector3::Distance(current, target);
    // 300 steps of 1/60 s make 5 seconds, which is twenty smooth times.
    for (int i = 0; i < 300; ++i) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        const float distance = Vector3::Distance(current, target);
        // The distance may not grow at any step, so an overshoot followed by a return would be
        // caught. The slack covers float rounding.
        ASSERT_LE(distance, previousDistance + 1e-5f) << "step " << i;
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(current, target, 1e-3f));

    Vector3 v = Vector3::zero;
    const Vector3 snapped = Vector3::SmoothDamp(Vector3::zero, target, v, 0.0f, Mathf::Infinity, 0.02f);
    // A smooth time of 0 used as a divisor would turn the position or the velocity into infinity
    // or NaN.
    EXPECT_TRUE(std::isfinite(snapped.x) && std::isfinite(v.x));
    EXPECT_TRUE(Near(snapped, target, 1e-2f));

    // Max speed bounds the distance covered.
    Vector3 slow = Vector3::zero;
    Vector3 slowVelocity = Vector3::zero;
    for (int i = 0; i < 60; ++i)
        slow = Vector3::SmoothDamp(slow, Vector3(100, 0, 0), slowVelocity, 1.0f, 2.0f, 1.0f / 60.0f);
    // 60 steps of 1/60 s at a top speed of 2 cover at most 2 units, and the target at 100 stays
    // far out of reach.
    EXPECT_LE(slow.magnitude(), 2.0f);

    Vector2 current2 = Vector2::zero;
    Vector2 velocity2 = Vector2::zero;
    for (int i = 0; i < 300; ++i)
        current2 = Vector2::SmoothDamp(current2, Vector2(3, 4), velocity2, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_NEAR(Vector2::Distance(current2, Vector2(3, 4)), 0.0f, 1e-3f);
}

TEST(VectorIntTypes, ArithmeticAndRounding) {
    EXPECT_EQ(Vector3Int(1, 2, 3) + Vector3Int::one, Vector3Int(2, 3, 4));
    EXPECT_EQ(Vector3Int(1, 2, 3) * 2, Vector3Int(2, 4, 6));
    // Flooring goes down, not towards zero: -0.5 becomes -1.
    EXPECT_EQ(Vector3Int::FloorToInt(Vector3(-0.5f, 1.5f, 2.99f)), Vector3Int(-1, 1, 2));
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2 and -2.5 to -2.
    EXPECT_EQ(Vector3Int::RoundToInt(Vector3(0.5f, 1.5f, -2.5f)), Vector3Int(0, 2, -2));
    EXPECT_EQ(Vector3Int(3, 4, 0).magnitude(), 5.0f);
    EXPECT_EQ(Vector2Int(3, 4).sqrMagnitude(), 25);
    EXPECT_EQ(Vector2Int::CeilToInt(Vector2(0.1f, -0.1f)), Vector2Int(1, 0));
    Vector2Int clamped{10, -10};
    // Clamps in place and per component, so 10 becomes 5 and -10 becomes 0.
    clamped.Clamp(Vector2Int(0, 0), Vector2Int(5, 5));
    EXPECT_EQ(clamped, Vector2Int(5, 0));
    EXPECT_THROW(Vector3Int::zero[3], std::out_of_range);
}
