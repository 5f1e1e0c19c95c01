// The overlap test of trigger pairs of simple shapes: every pair it decides is decided as
// Bullet's narrow phase decides it (a contact at a distance of zero or less), clear overlaps
// and clear gaps are decided, and what lies at the surface is left to the narrow phase.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/trigger_overlap.h"
#include "tests/fixtures/engine_fixture.h"

using platform::physics_detail::DecideOverlap;
using platform::physics_detail::Overlap;

namespace {

// Shapes as the physics world builds them: the scale baked into the sizes, a box's margin
// 0.01 m or a quarter of its smallest half extent.
std::unique_ptr<btCollisionShape> Box(btVector3 half) {
    // btBoxShape takes the half extents of the outer surface, margin included. setMargin
    // afterwards shrinks the inner core to match, so the box keeps its size and only the rounding
    // of its edges and corners changes.
    auto box = std::make_unique<btBoxShape>(half);
    // The smallest half extent sets the limit: a half height of 0.5 gives min(0.01, 0.125) = 0.01,
    // while the plate's 0.02 gives 0.005, so the margin cannot use up a thin box.
    box->setMargin(std::min(btScalar(0.01), btScalar(0.25) * std::min({half.x(), half.y(), half.z()})));
    return box;
}
std::unique_ptr<btCollisionShape> Sphere(btScalar r) { return std::make_unique<btSphereShape>(r); }
// Bullet's capsule height is the distance between the centres of its two round ends, so the full
// length is height + 2r. Axis 0 is x, 2 is z, and any other value gives y.
std::unique_ptr<btCollisionShape> Capsule(btScalar r, btScalar height, int axis = 1) {
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, height);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, height);
    return std::make_unique<btCapsuleShape>(r, height);
}

// Angles are in degrees about x, y and z. setEulerZYX takes them in the order z, y, x, hence the
// reversed arguments; the turn about x is applied first and the one about z last.
btTransform Pose(btVector3 at, btVector3 eulerDegrees = btVector3(0, 0, 0)) {
    const btScalar k = SIMD_PI / 180;
    btQuaternion q;
    q.setEulerZYX(eulerDegrees.z() * k, eulerDegrees.y() * k, eulerDegrees.x() * k);
    return btTransform(q, at);
}

// Bullet's answer: a fresh pair test, touching when a contact lies at a distance of zero or less.
class Narrow {
public:
    // Members are built in the order they are declared, not the order written here. The dispatcher
    // reads the configuration and the world uses all three others, so config_ must stay first and
    // world_ last; destruction then runs the other way round.
    Narrow() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}
    bool Touching(btCollisionShape& a, const btTransform& pa, btCollisionShape& b, const btTransform& pb) {
        // The two objects live only for this call and are not added to the world. No contact is
        // carried from one question to the next, so one Narrow can serve a whole test.
        btCollisionObject x, y;
        x.setCollisionShape(&a);
        x.setWorldTransform(pa);
        y.setCollisionShape(&b);
        y.setWorldTransform(pb);
        struct Result : btCollisionWorld::ContactResultCallback {
            bool touching = false;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                // Bullet can also report a contact for shapes that are close but still apart, with
                // a positive distance, so being called at all does not mean touching.
                if (cp.getDistance() <= 0) touching = true;
                return 0;
            }
        } result;
        world_.contactPairTest(&x, &y, result);
        return result.touching;
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
};

const char* Name(Overlap o) {
    return o == Overlap::Apart ? "apart" : o == Overlap::Overlapping ? "overlapping" : "unsure";
}

// The shapes are given as functions that make them, so each case gets its own pair and the table
// owns no shapes.
struct Case {
    const char* what;
    std::unique_ptr<btCollisionShape> (*a)();
    btTransform poseA;
    std::unique_ptr<btCollisionShape> (*b)();
    btTransform poseB;
    Overlap expected;
};

// A person's capsule (0.3 m, 1.8 m tall), a large zone box, a rotated crate, a ball.
std::unique_ptr<btCollisionShape> Person() { return Capsule(0.3f, 1.2f); }
std::unique_ptr<btCollisionShape> Lying() { return Capsule(0.3f, 1.2f, 0); }
std::unique_ptr<btCollisionShape> ZoneBox() { return Box(btVector3(400, 10, 250)); }
std::unique_ptr<btCollisionShape> Crate() { return Box(btVector3(1, 0.5f, 2)); }
std::unique_ptr<btCollisionShape> Flat() { return Box(btVector3(3, 0.02f, 3)); }   // margin a quarter of 0.02
std::unique_ptr<btCollisionShape> Ball() { return Sphere(0.5f); }

TEST(TriggerOverlap, DecidesClearCasesAsTheNarrowPhaseAndLeavesTheSurfaceToIt) {
    // Length of (1, 1, 1), used to place the ball 0.497 m from the crate's sharp corner along the
    // diagonal. That is within its 0.5 m radius, but the corner is rounded by the 0.01 margin: the
    // core's corner is 0.497 + 0.01 * 1.732 = 0.5143 away, and less the margin that leaves 0.5043,
    // a gap of about 4 mm.
    const btScalar r3 = btSqrt(btScalar(3));
    // The distances follow from the sizes. The zone's side is at x = 400 and a person's radius is
    // 0.3, so a centre at 400.3 touches and one at 400.35 leaves 5 cm. Its top is at 5 + 10 = 15
    // and a person reaches 0.9 down, so 15.9 is standing on it. The ball at the head is (0.1,
    // 0.79) from the upper end's centre, 0.796 m against radii of 0.8: under 4 mm of overlap.
    const Case cases[] = {
        {"a person deep inside a zone far from the origin", ZoneBox, Pose({300, 5, -200}), Person, Pose({420, 1, -150}),
         Overlap::Overlapping},
        {"a person half out through the zone's side", ZoneBox, Pose({0, 5, 0}), Person, Pose({400, 1, 0}), Overlap::Overlapping},
        {"a person 5 cm beyond the zone's side", ZoneBox, Pose({0, 5, 0}), Person, Pose({400.35f, 1, 0}), Overlap::Apart},
        {"a person touching the zone's side", ZoneBox, Pose({0, 5, 0}), Person, Pose({400.3f, 1, 0}), Overlap::Unsure},
        {"a person standing on the zone's top face", ZoneBox, Pose({0, 5, 0}), Person, Pose({10, 15.9f, 3}), Overlap::Unsure},
        {"a person lying 2 cm above a turned crate's top", Crate, Pose({0, 0, 0}, {0, 45, 0}), Lying,
         Pose({0, 0.5f + 0.3f + 0.02f, 0}), Overlap::Apart},
        {"a person's foot sunk into a tilted crate", Crate, Pose({5, 0, 5}, {30, 20, 10}), Person, Pose({5, 0.5f + 0.9f, 5}),
         Overlap::Overlapping},
        {"a ball on a crate's sharp corner but clear of its rounded one", Crate, Pose({0, 0, 0}),
         Ball, Pose(btVector3(1, 0.5f, 2) + btVector3(1, 1, 1) * ((0.5f - 0.003f) / r3)), Overlap::Apart},
        {"a ball 3 mm into a crate's face", Crate, Pose({0, 0, 0}), Ball, Pose({1.497f, 0, 0}), Overlap::Overlapping},
        {"a ball touching a crate's face", Crate, Pose({0, 0, 0}), Ball, Pose({1.5f, 0.1f, 0.2f}), Overlap::Unsure},
        {"two crossing people", Person, Pose({0, 1, 0}), Lying, Pose({0.2f, 1.3f, 0.1f}, {0, 60, 0}), Overlap::Overlapping},
        {"two people side by side, 10 cm apart", Person, Pose({0, 1, 0}), Person, Pose({0.7f, 1.2f, 0}), Overlap::Apart},
        {"a ball at a person's head", Person, Pose({0, 1, 0}), Ball, Pose({0.1f, 1 + 0.6f + 0.8f - 0.01f, 0}),
         Overlap::Overlapping},
        {"two balls 1 cm apart", Ball, Pose({0, 0, 0}), Ball, Pose({0.606f, 0.808f, 0}), Overlap::Apart},
        {"crates face to face, 5 cm apart (two boxes: the narrow phase's)", Crate, Pose({0, 0, 0}), Crate,
         Pose({0, 0, 4.05f}, {0, 0, 45}), Overlap::Unsure},
        {"crates sunk into each other", Crate, Pose({0, 0, 0}), Crate, Pose({0.5f, 0.3f, 1}, {10, 20, 30}), Overlap::Unsure},
        {"a thin plate's rounded edge grazed by a ball", Flat, Pose({0, 0, 0}), Ball, Pose({3.5f, 0, 0}), Overlap::Unsure},
        {"a ball in a thin plate", Flat, Pose({0, 0, 0}, {0, 0, 30}), Ball, Pose({1, 0.2f, 1}), Overlap::Overlapping},
    };
    Narrow narrow;
    for (const Case& c : cases) {
        auto a = c.a();
        auto b = c.b();
        const bool bullet = narrow.Touching(*a, c.poseA, *b, c.poseB);
        // The answer must not depend on which shape comes first, so both orders are held to the
        // same expectation and to the one answer from Bullet.
        for (bool swapped : {false, true}) {
            const Overlap decided = swapped ? DecideOverlap(*b, c.poseB, *a, c.poseA) : DecideOverlap(*a, c.poseA, *b, c.poseB);
            // Compared as std::string, since two const char pointers would be compared by address;
            // a failure then prints the words.
            EXPECT_EQ(Name(decided), std::string(Name(c.expected))) << c.what << (swapped ? " (swapped)" : "");
            // Unsure claims nothing about the pair, so there is nothing to hold against Bullet's
            // answer.
            if (decided != Overlap::Unsure) {
                EXPECT_EQ(decided == Overlap::Overlapping, bullet) << c.what << ": Bullet finds it otherwise";
            }
        }
    }
}

// Random poses of every pair of the shapes, around and across each other: every pair decided
// agrees with the narrow phase, and nearly all are decided.
TEST(TriggerOverlap, AgreesWithTheNarrowPhaseOverRandomPoses) {
    std::unique_ptr<btCollisionShape> (*const makers[])() = {ZoneBox, Crate, Flat, Ball, Person, Lying};
    // The fixed seed makes the same build draw the same poses on each run, so a failing pose can
    // be reproduced.
    std::mt19937 random(17);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Narrow narrow;
    int decided = 0, total = 0;
    for (auto makeA : makers)
        for (auto makeB : makers) {
            auto a = makeA();
            auto b = makeB();
            const bool boxes = a->getShapeType() == BOX_SHAPE_PROXYTYPE && b->getShapeType() == BOX_SHAPE_PROXYTYPE;
            btVector3 lo, hi;
            a->getAabb(btTransform::getIdentity(), lo, hi);
            // Offsets reach 1 m past the first shape's own extents on each axis, which mixes
            // overlaps with gaps. For the crate that is (2, 1.5, 3).
            const btVector3 reach = hi + btVector3(1, 1, 1);
            for (int i = 0; i < 300; ++i) {
                const btTransform pa = Pose(btVector3(unit(random), unit(random), unit(random)) * 50,
                                            btVector3(unit(random), unit(random), unit(random)) * 180);
                btVector3 offset(unit(random) * reach.x(), unit(random) * reach.y(), unit(random) * reach.z());
                // The offset is drawn in the first shape's own axes and carried into the world by
                // its pose, so it fits the shape's extents however the shape is turned.
                const btTransform pb = Pose(pa * offset, btVector3(unit(random), unit(random), unit(random)) * 180);
                const Overlap o = DecideOverlap(*a, pa, *b, pb);
                if (boxes) {
                    // Box pairs must be left undecided and are kept out of the total, or they
                    // would drag down the share checked at the end.
                    ASSERT_EQ(o, Overlap::Unsure) << "two boxes are the narrow phase's";
                    continue;
                }
                ++total;
                if (o == Overlap::Unsure) continue;
                ++decided;
                ASSERT_EQ(o == Overlap::Overlapping, narrow.Touching(*a, pa, *b, pb))
                    << "pair " << (&makeA - makers) << "/" << (&makeB - makers) << " pose " << i << " decided " << Name(o);
            }
        }
    // Three of the six shapes are boxes, so 9 of the 36 ordered pairs are skipped and 27 * 300 =
    // 8100 poses count; more than 7290 must be decided. Without this, answering Unsure throughout
    // would pass.
    EXPECT_GT(decided, total * 9 / 10);
}

TEST(TriggerOverlap, LeavesOtherShapesAndBadPosesToTheNarrowPhase) {
    auto box = Crate();
    auto person = Person();
    btConvexHullShape hull;
    hull.addPoint(btVector3(0, 0, 0));
    hull.addPoint(btVector3(1, 0, 0));
    hull.addPoint(btVector3(0, 1, 0));
    // The hull has a corner at the crate's very centre, so they plainly overlap; the answer is
    // still Unsure because of the kind of shape.
    EXPECT_EQ(DecideOverlap(*box, Pose({0, 0, 0}), hull, Pose({0, 0, 0})), Overlap::Unsure);
    const btScalar nan = std::numeric_limits<btScalar>::quiet_NaN();
    // Every ordered comparison with NaN is false, so a plain distance test would fall into one of
    // its branches and give a definite answer. The bad position is tried on either argument.
    EXPECT_EQ(DecideOverlap(*box, Pose({0, 0, 0}), *person, Pose({nan, 0, 0})), Overlap::Unsure);
    EXPECT_EQ(DecideOverlap(*person, Pose({0, nan, 0}), *box, Pose({0, 0, 0})), Overlap::Unsure);
    EXPECT_EQ(DecideOverlap(*box, Pose({0, 0, 0}, {nan, 0, 0}), *box, Pose({0, 0, 0})), Overlap::Unsure);
}

// In a world: the zone's messages for a body passing through it and for one asleep in it.
class Counter : public platform::Behaviour {
    COMPONENT(Counter)
public:
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(platform::Collider&) override { ++enters; }
    void OnTriggerStay(platform::Collider&) override { ++stays; }
    void OnTriggerExit(platform::Collider&) override { ++exits; }
};

class TriggerOverlapWorld : public fixtures::EngineTest {
protected:
    // A zone 4 x 2 x 4 scaled to 8 m along its own x and turned a quarter about y: 4 m along
    // the world's x, 8 m along z.
    Counter* TurnedZone() {
        platform::GameObject* zone = ColliderBox("Zone", 0, {0, 1, 0}, {4, 2, 4}, true);
        // Both the scale and the turn matter to the runs below: unscaled, the zone would end at z
        // = 2 and miss a ball of radius 0.5 at z = 3; unturned, its sides would be at x = -4 and
        // 4.
        zone->transform()->set_localScale({2, 1, 1});
        zone->transform()->set_rotation(platform::Quaternion::Euler(0, 90, 0));
        return zone->AddComponent<Counter>();
    }
    platform::Rigidbody* Ball(const platform::Vector3& at) {
        platform::GameObject* ball = platform::GameObject::Create("Ball");
        ball->transform()->set_position(at);
        ball->AddComponent<platform::SphereCollider>()->set_radius(0.5f);
        auto* body = ball->AddComponent<platform::Rigidbody>();
        // Without gravity the ball keeps its height and moves only by the velocity a test gives
        // it.
        body->useGravity = false;
        return body;
    }
};

TEST_F(TriggerOverlapWorld, ABodyPassingThroughATurnedScaledZoneIsInItExactlyWhileItOverlaps) {
    Counter* zone = TurnedZone();
    // Along x through the zone's middle, 0.1 m a step, never within 2.5 cm of its surface
    // (its side at x = -2 and 2, the ball's radius 0.5).
    platform::Rigidbody* ball = Ball({-4.025f, 1, 3.0f});
    ball->set_velocity({5, 0, 0});
    int overlapping = 0;
    for (int step = 0; step < 80; ++step) {
        const float x = ball->transform()->position().x;
        // Counts the steps that begin with the ball over the zone: from x = -4.025 at 0.1 m a
        // step, those from -2.425 to 2.475, about 50 of the 80.
        if (std::fabs(x) < 2.5f) ++overlapping;
        Frame();
    }
    // Keeps the comparison below from passing on a run that barely crossed the zone.
    ASSERT_GT(overlapping, 40);
    EXPECT_EQ(zone->enters, 1);
    EXPECT_EQ(zone->exits, 1);
    // The step of entry sends an enter and no stay, so the two counts together make one message a
    // step.
    EXPECT_EQ(zone->enters + zone->stays, overlapping) << "one message a step while the ball overlaps the zone";
    // Beyond the zone's end along z (at 4 m, the ball's reach 4.5 m) the same run meets nothing.
    Counter* second = TurnedZone();
    second->transform()->set_position({30, 1, 0});
    // The same start relative to its zone as the first ball, 4.025 m before the middle, but at z =
    // 4.55 its near side is at 4.05, 5 cm past the end.
    platform::Rigidbody* beside = Ball({25.975f, 1, 4.55f});
    beside->set_velocity({5, 0, 0});
    Frames(80);
    EXPECT_EQ(second->enters + second->stays + second->exits, 0);
}

TEST_F(TriggerOverlapWorld, ABodyAsleepInAZoneStaysInItUntilItLeaves) {
    Counter* zone = TurnedZone();
    platform::Rigidbody* ball = Ball({0.5f, 1, -1});
    Frames(200);
    // Checked rather than assumed: if the ball were still awake, the stays counted below would say
    // nothing about a sleeping body.
    ASSERT_TRUE(ball->IsSleeping());
    ASSERT_EQ(zone->enters, 1);
    const int stays = zone->stays;
    Frames(20);
    EXPECT_EQ(zone->stays, stays + 20) << "a stay each step while the ball sleeps in the zone";
    EXPECT_EQ(zone->exits, 0);
    // In Bullet, setting a velocity does not by itself wake a sleeping body, so it is woken first.
    ball->WakeUp();
    ball->set_velocity({0, 0, 20});
    // At 0.4 m a step the ball needs 14 steps from z = -1 to pass 4.5, where it clears the zone;
    // 40 leave plenty to spare.
    Frames(40);
    EXPECT_EQ(zone->exits, 1);
    // Still one: neither falling asleep nor waking counts as entering again.
    EXPECT_EQ(zone->enters, 1);
}

} // namespace
