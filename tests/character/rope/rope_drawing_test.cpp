/*
 * Checks how a rope shot is drawn: first the points of its curve as plain geometry, then a rope
 * component run frame by frame on a line renderer. A shot passes through increasing and
 * straightening. A hit then goes on to decreasing, where a two-point line follows the target until
 * Decrease() starts the retraction, while a miss goes to disabled. The timings rest on frames of
 * 0.02 s, and the rope starts from the hand that the fixture places.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "character/rope/rope.h"
#include "character/rope/rope_points_maker.h"
#include "tests/fixtures/engine_fixture.h"

namespace game::testing {
namespace {

TEST(RopePointsMaker, TheSpiralStartsAtTheHandNarrowsToTheAxisAndEndsAtTheTarget) {
    struct Case {
        float distance;
        size_t points;    // origin + whole part of min(d, 20) / 0.1 + the target
        float firstR;     // about 0.005 x L at the hand
    };
    // A distance of 5 gives 1 + 50 + 1 = 52 points. 20 and 60 share 202 because the counted length
    // stops at 20, and 0.05 is shorter than one 0.1 step, so just the two ends remain.
    for (const Case& c : {Case{5.0f, 52, 0.1f / 20.0f * 4.9f}, Case{20.0f, 202, 0.1f / 20.0f * 19.9f},
                          Case{60.0f, 202, 0.1f / 20.0f * 19.9f}, Case{0.05f, 2, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        RopePointsMaker maker(0.6283185f, 0.1f, 20.0f, 0.1f);
        const std::vector<Vector3>& points = maker.CreateCurve(c.distance);
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points.front(), Vector3::zero);
        // The last point carries the full distance even at 60, where the point count is capped at
        // that of 20.
        EXPECT_NEAR(points.back().z, c.distance, 1e-4f);
        EXPECT_NEAR(points.back().x, 0.0f, 1e-6f);
        EXPECT_NEAR(points.back().y, 0.0f, 1e-6f);
        // A curve of two points has no spiral point between its ends to measure.
        if (points.size() > 2) {
            float r1 = std::sqrt(points[1].x * points[1].x + points[1].y * points[1].y);
            EXPECT_NEAR(r1, c.firstR, 2e-4f);
            // One turn per unit of length: ten points of 2π/10 each.
            float phi1 = std::atan2(points[1].y, points[1].x);
            EXPECT_NEAR(phi1, 0.6283185f, 1e-4f);
            // The radius never grows toward the target.
            for (size_t i = 2; i + 1 < points.size(); ++i) {
                float r = std::sqrt(points[i].x * points[i].x + points[i].y * points[i].y);
                EXPECT_LE(r, r1 + 1e-5f);
            }
        }
        // Straightened fully, every point lies on the axis at its own depth.
        std::vector<Vector3> straight = maker.straighteningPoints(1.0f);
        ASSERT_EQ(straight.size(), points.size());
        for (size_t i = 0; i < straight.size(); ++i) {
            EXPECT_NEAR(straight[i].x, 0.0f, 1e-6f);
            EXPECT_NEAR(straight[i].y, 0.0f, 1e-6f);
            EXPECT_NEAR(straight[i].z, points[i].z, 1e-6f);
        }
    }
}

TEST(RopePointsMaker, ABrokenDistanceDrawsAStubInsteadOfFailing) {
    RopePointsMaker maker(0.6283185f, 0.1f, 20.0f, 0.1f);
    // NaN, a negative and an infinite distance each give two points with the end at the origin, so
    // the point count does not follow the broken input.
    for (float d : {std::nanf(""), -3.0f, INFINITY}) {
        const std::vector<Vector3>& points = maker.CreateCurve(d);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points.back(), Vector3::zero);
    }
    // A negative radius becomes zero both in the constructor and in SetR.
    CPoint p(-1.0f, 0.0f, 0.0f);
    EXPECT_EQ(p.r, 0.0f);
    p.SetR(-0.5f);
    EXPECT_EQ(p.r, 0.0f);
}

class RopeDrawing : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* hand = GameObject::Create("Hand");
        hand->transform()->set_position(Vector3(0, 1.5f, 0));
        GameObject* object = GameObject::Create("Rope");
        line = object->AddComponent<LineRenderer>();
        // Progress() reads the unrolling from this material, so the line needs one before a test
        // asks.
        line->set_sharedMaterial(Material::Create("Rope", "RopeLine"));
        rope = object->AddComponent<Rope>();
        rope->HookPlaceholder = hand->transform();
        hook = hand->transform();
        Frames(1);
    }
    float Progress() const { return line->sharedMaterial()->GetFloat(Rope::ProgressProperty); }

    LineRenderer* line = nullptr;
    Rope* rope = nullptr;
    Transform* hook = nullptr;
};

TEST_F(RopeDrawing, AHitUnrollsStraightensThenFollowsItsTargetUntilRetracted) {
    EXPECT_FALSE(rope->RopeEnabled());
    GameObject* box = GameObject::Create("Box");
    box->transform()->set_position(Vector3(0, 1.5f, 10));
    // Unrolling and straightening get 0.2 s each: 11 frames make 0.22 s and end the first phase,
    // 22 make 0.44 s and end both.
    rope->ShootMovingTarget(box->transform(), Vector3(0, 0.5f, 0), 0.2f, 0.2f, false);
    EXPECT_TRUE(rope->RopeEnabled());
    EXPECT_EQ(rope->state, Rope::State::increasing);
    EXPECT_GT(line->positionCount(), 50);   // the spiral, in the rope's own space
    EXPECT_FALSE(line->useWorldSpace);
    Frames(5);                              // 0.1 s: half way out
    // One frame moves the progress by 0.02 / 0.2 = 0.1, so the tolerance allows for being a single
    // frame off.
    EXPECT_NEAR(Progress(), 0.5f, 0.11f);
    Frames(6);
    EXPECT_EQ(rope->state, Rope::State::straightening);
    Frames(11);
    EXPECT_EQ(rope->state, Rope::State::decreasing);
    ASSERT_EQ(line->positionCount(), 2);
    // The far end follows the target as it moves.
    box->transform()->set_position(Vector3(3, 1.5f, 10));
    Frames(1);
    // The line's points are in the rope's own space. In the world the end is the box at (3, 1.5,
    // 10) plus the shot's offset (0, 0.5, 0), which is (3, 2, 10).
    Vector3 end = rope->transform()->TransformPoint(line->GetPosition(1));
    EXPECT_NEAR(Vector3::Distance(end, Vector3(3, 2.0f, 10)), 0.0f, 1e-3f);
    EXPECT_EQ(rope->transform()->position(), hook->position());
    rope->Decrease();
    EXPECT_EQ(rope->state, Rope::State::dragDecreasing);
    Frames(6);   // 0.12 s > 0.1 s of retraction
    EXPECT_EQ(rope->state, Rope::State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeDrawing, AMissVanishesAsSoonAsItHasStraightened) {
    rope->ShootFail(Vector3(0, 0, 1), 100.0f, 0.2f, 0.2f, false);
    EXPECT_TRUE(rope->failShoot);
    EXPECT_NEAR(rope->Target().z, 100.0f, 1e-3f);
    // 19 frames make 0.38 s, just short of the 0.4 s that both phases take.
    Frames(19);
    EXPECT_TRUE(rope->RopeEnabled());
    Frames(3);   // past 0.4 s: straightened, then gone in the same breath
    EXPECT_EQ(rope->state, Rope::State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeDrawing, ATargetAtTheHandOrOneDestroyedMidFlightLeavesNoRope) {
    // A target half a metre from the hand ends the shot within the call itself, so no frame is run
    // before the checks.
    rope->ShootTarget(hook->position() + Vector3(0, 0, 0.5f), 0.2f, 0.2f, false);
    EXPECT_EQ(rope->state, Rope::State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
    rope->ShootTarget(Vector3(NAN, 0, 0), 0.2f, 0.2f, false);
    EXPECT_EQ(rope->state, Rope::State::disabled);

    GameObject* box = GameObject::Create("Box");
    box->transform()->set_position(Vector3(0, 1.5f, 10));
    rope->ShootMovingTarget(box->transform(), Vector3::zero, 0.2f, 0.2f, false);
    Frames(2);
    // Destroy takes effect at the end of the frame, so the rope gets a further frame in which to
    // find its target gone.
    Object::Destroy(box);
    Frames(2);
    EXPECT_EQ(rope->state, Rope::State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
    Vector3 p = rope->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

} // namespace
} // namespace game::testing
