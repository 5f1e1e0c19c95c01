// The engine's curve: Hermite segments against hand-worked values, the ends and the wrap
// modes, stepped segments, and curves with no keys, one key or keys out of order.
#include "platform/animation/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/platform.h"

using namespace platform;

TEST(AnimationCurve, SegmentsFollowTheirTangentsBetweenTheKeys) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float value;
    };
    // From (0, 0) to (1, 1): flat tangents give 3s^2 - 2s^3; slopes of 1 give the line.
    const Case cases[] = {
        {"flat, a quarter", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
        {"flat, half way", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.5f, 0.5f},
        {"line", AnimationCurve::Linear(0, 0, 1, 1), 0.3f, 0.3f},
        {"line over 2 s", AnimationCurve::Linear(2, 10, 4, 20), 3.5f, 17.5f},
        // (0,0) out 2 to (2,0) in -2: h10*dt*m0 + h11*dt*m1 at s = 0.5: 0.125*2*2 + (-0.125)*2*(-2) = 1
        {"a hump", AnimationCurve({{0, 0, 0, 2}, {2, 0, -2, 0}}), 1.0f, 1.0f},
        {"three keys, second segment", AnimationCurve({{0, 0}, {1, 1, 0, 0}, {3, 5, 0, 0}}), 2.0f, 3.0f},
        {"on a key", AnimationCurve({{0, 0}, {1, 7}, {3, 5}}), 1.0f, 7.0f},
        {"stepped", AnimationCurve({{0, 4, 0, std::numeric_limits<float>::infinity()}, {1, 9}}), 0.9f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
    }
}

TEST(AnimationCurve, BeyondTheKeysItClampsLoopsOrPingPongs) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);   // value = time on 0..2
    struct Case {
        WrapMode pre, post;
        float time;
        float value;
    };
    const Case cases[] = {
        {WrapMode::ClampForever, WrapMode::ClampForever, -1.0f, 0.0f},
        {WrapMode::ClampForever, WrapMode::ClampForever, 5.0f, 2.0f},
        {WrapMode::Once, WrapMode::Default, 9.0f, 2.0f},
        {WrapMode::Loop, WrapMode::Loop, 2.5f, 0.5f},
        {WrapMode::Loop, WrapMode::Loop, 7.25f, 1.25f},
        {WrapMode::Loop, WrapMode::Loop, -0.5f, 1.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 2.5f, 1.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 4.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, -0.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, -2.5f, 1.5f},
        {WrapMode::Loop, WrapMode::ClampForever, 3.0f, 2.0f},    // each end its own mode
        {WrapMode::Loop, WrapMode::ClampForever, -0.5f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f);
    }
}

TEST(AnimationCurve, EmptyOneKeyUnorderedAndNonFiniteInputsGiveSoundValues) {
    LogCapture log;
    Debug::SetConsoleEcho(false);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{5, 42}}).Evaluate(-100.0f), 42.0f);
    // Keys out of order are sorted, with a warning.
    AnimationCurve unordered({{2, 2, 1, 1}, {0, 0, 1, 1}});
    EXPECT_FLOAT_EQ(unordered[0].time, 0.0f);
    EXPECT_NEAR(unordered.Evaluate(1.0f), 1.0f, 1e-5f);
    EXPECT_TRUE(log.ContainsSubstring("keys out of time order were sorted"));
    // A key that is not a number is dropped; a time that is not a number reads the first key.
    AnimationCurve holed({{0, 1}, {NAN, 5}, {1, 3}});
    EXPECT_EQ(holed.length(), 2);
    EXPECT_FLOAT_EQ(holed.Evaluate(NAN), 1.0f);
    EXPECT_FLOAT_EQ(holed.Evaluate(std::numeric_limits<float>::infinity()), 1.0f);
    // Two keys at one time: the later one from there on.
    EXPECT_FLOAT_EQ(AnimationCurve({{1, 3}, {1, 8}}).Evaluate(1.5f), 8.0f);
    Debug::SetConsoleEcho(true);
}

TEST(AnimationCurve, KeysAreAddedMovedAndRemovedInTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(2, 20), 2);
    EXPECT_EQ(curve.AddKey(1, 99), -1);   // a key already stands there
    EXPECT_EQ(curve.AddKey(NAN, 1), -1);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 2);
    EXPECT_FLOAT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve.MoveKey(7, Keyframe(4, 4)), -1);
    curve.RemoveKey(1);
    EXPECT_EQ(curve.length(), 2);
    curve.RemoveKey(9);   // out of range: nothing
    EXPECT_EQ(curve.length(), 2);
    // Smoothing takes the neighbours' slope, or flat at weight 1.
    AnimationCurve three({{0, 0}, {1, 5}, {2, 4}});
    three.SmoothTangents(1, 0.0f);
    EXPECT_FLOAT_EQ(three[1].outTangent, 2.0f);
    three.SmoothTangents(1, 1.0f);
    EXPECT_FLOAT_EQ(three[1].inTangent, 0.0f);
}
