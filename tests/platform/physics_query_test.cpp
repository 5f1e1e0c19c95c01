// Physics queries: rays, sweeps and overlaps with layer masks and triggers; degenerate input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// Lines up five boxes in front of the origin and sends rays, sweeps and overlaps at them, turning
// the hits into a string of object names so that one comparison covers what was hit and, for
// casts, in which order. The fixture builds the row anew for each test, and expected distances
// follow from box faces half a unit from their centres. Later tests move, resize, disable or
// re-layer a collider to see when queries notice, and the last ones carry a collider between
// scenes. Switches on Physics are shared by all queries, so tests that flip one set it back.
constexpr int kCharacter = 8;
constexpr int kBigDynamic = 9;

// Unit boxes along +z: A (Default) at 5, a trigger T at 10, B ("Character") at 15,
// C ("Ignore Raycast") at 20 and D ("BigDynamic", with a body) at 25.
class QueryTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        fixtures::EngineTest::SetUp();
        LayerMask::SetLayerName(kCharacter, "Character");
        LayerMask::SetLayerName(kBigDynamic, "BigDynamic");
        a = Box("A", 5, 0);
        t = Box("T", 10, 0);
        t->set_isTrigger(true);
        b = Box("B", 15, kCharacter);
        // Default ray queries skip this layer while AllLayers includes it, so C shows which mask a
        // query really used.
        c = Box("C", 20, 2);
        d = Box("D", 25, kBigDynamic);
        body = d->gameObject()->AddComponent<Rigidbody>();
        // Some tests run frames, and D has to stay at z 25 through them.
        body->useGravity = false;
    }
    // The position is set before the collider is added, so a new box can be queried at its place
    // without a sync. NewCollidersCountAtOnce relies on that.
    BoxCollider* Box(const char* name, float z, int layer) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->set_position({0, 0, z});
        return go->AddComponent<BoxCollider>();
    }
    // Keeps the order of the hits, since the callers check sorting with it. A slot with no
    // collider shows up as a question mark instead of being dereferenced.
    static std::string Names(const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const RaycastHit& h : hits) out += h.collider ? h.collider->gameObject()->name : "?";
        return out;
    }
    // Overlaps come in no particular order: their names sorted.
    static std::string Names(const std::vector<Collider*>& hits) {
        std::string out;
        for (Collider* h : hits) out += h->gameObject()->name;
        // This sorts characters, not whole names, which works because the boxes checked here have
        // one-letter names: hits T, A and B become ABT.
        std::sort(out.begin(), out.end());
        return out;
    }

    BoxCollider *a = nullptr, *t = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    Rigidbody* body = nullptr;
    const Vector3 origin{0, 0, 0};
};

TEST_F(QueryTest, RaycastReportsTheNearestHitWithItsData) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, a);
    // The distance runs to the near face, 5 - 0.5 = 4.5, not to the centre of the box.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit.point, Vector3(0, 0, 4.5f));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, a->transform());
    // A hit on the body's collider names the body and its transform.
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit, Mathf::Infinity, LayerMask::GetMask("BigDynamic")));
    EXPECT_EQ(hit.collider, d);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, d->transform());
    // Direction need not be unit length; the Ray form agrees.
    ASSERT_TRUE(Physics::Raycast(Ray(origin, {0, 0, 7}), hit));
    // The distance is in world units, not multiples of the given direction, which would have been
    // 4.5 / 7, about 0.64.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(QueryTest, MasksAndTriggerOptionsChooseWhatIsHit) {
    struct Case {
        const char* label;
        int mask;
        QueryTriggerInteraction triggers;
        bool hitTriggersSetting;
        // The first letter also serves as the expected result of the single Raycast, so each row
        // checks both calls against each other.
        const char* expected;   // RaycastAll, nearest first
    } cases[] = {
        {"default mask skips Ignore Raycast", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "ATBD"},
        {"every layer", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "ATBCD"},
        {"one named layer", LayerMask::GetMask("Character"), QueryTriggerInteraction::UseGlobal, true, "B"},
        {"two named layers", LayerMask::GetMask("Character", "BigDynamic"), QueryTriggerInteraction::UseGlobal, true, "BD"},
        {"triggers ignored", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, "ABD"},
        {"global setting off", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, "ABD"},
        {"collide overrides the setting", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, false, "ATBD"},
        {"empty mask", 0, QueryTriggerInteraction::UseGlobal, true, ""},
    };
    for (const Case& k : cases) {
        // The setting matters only to rows that pass UseGlobal; with Collide, T is still hit
        // although the setting is off.
        Physics::queriesHitTriggers = k.hitTriggersSetting;
        EXPECT_EQ(Names(Physics::RaycastAll(origin, Vector3::forward, Mathf::Infinity, k.mask, k.triggers)), k.expected)
            << k.label;
        RaycastHit hit;
        const bool any = Physics::Raycast(origin, Vector3::forward, hit, Mathf::Infinity, k.mask, k.triggers);
        // A string without letters has its terminator at index 0, which stands for an expected
        // miss.
        EXPECT_EQ(any, k.expected[0] != '\0') << k.label;
        if (any) {
            EXPECT_EQ(hit.collider->gameObject()->name, std::string(1, k.expected[0])) << k.label;
        }
    }
    // The setting is shared, so it is put back before the rays below, which count on triggers
    // being hit.
    Physics::queriesHitTriggers = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit, Mathf::Infinity, LayerMask::GetMask("Default")));
    EXPECT_EQ(hit.collider, a);
    // Starting at z 7 is past A's far face at 5.5, so T's face at 9.5 is the first thing ahead.
    ASSERT_TRUE(Physics::Raycast({0, 0, 7}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, t) << "triggers are hit by default";
}

TEST_F(QueryTest, AllHitsAreSortedAndLimitedByDistance) {
    // B counts because its near face at 14.5 is inside the limit, though most of the box lies
    // beyond it; 14.4 below falls just short.
    const auto hits = Physics::RaycastAll(origin, Vector3::forward, 15.0f);
    ASSERT_EQ(Names(hits), "ATB");
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 14.5f, 1e-4f);
    EXPECT_EQ(Names(Physics::RaycastAll(origin, Vector3::forward, 14.4f)), "AT");
    EXPECT_EQ(Names(Physics::RaycastAll(origin, Vector3::back)), "") << "a miss";
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::forward, 4.4f));
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, Vector3::forward));
}

TEST_F(QueryTest, NonAllocFillsTheCallersBuffer) {
    // Four colliders match this ray, so a buffer of two shows that the count is capped by its size
    // and that the nearest hits are the ones kept.
    std::vector<RaycastHit> two(2);
    EXPECT_EQ(Physics::RaycastNonAlloc(origin, Vector3::forward, two), 2);
    EXPECT_EQ(Names(two), "AT") << "the nearest ones";
    std::vector<RaycastHit> ten(10);
    // A marker value that no real hit could carry, so any write past the returned count would
    // show.
    ten[9].distance = -1.0f;   // untouched beyond the count
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray(origin, Vector3::forward), ten), 4);
    EXPECT_EQ(ten[3].collider, d);
    EXPECT_EQ(ten[9].distance, -1.0f);
    EXPECT_EQ(ten[4].collider, nullptr);
    std::vector<RaycastHit> none;
    EXPECT_EQ(Physics::RaycastNonAlloc(origin, Vector3::forward, none), 0);
    std::vector<Collider*> found(1);
    // T and B are both 2 units from the centre and so within the radius of 3, but there is one
    // slot. Which of them fills it is left open, as overlaps have no order.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 12.5f}, 3.0f, found), 1);
    EXPECT_NE(found[0], nullptr);
}

TEST_F(QueryTest, RaysStartingInsideAColliderPassThroughIt) {
    RaycastHit hit;
    // The ray starts at A's centre and leaves through its far face without reporting it, so the
    // first hit is T. The backward ray has nothing but A's inside to meet.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, t);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 5}, Vector3::back)), "");
}

TEST_F(QueryTest, LinecastStopsAtTheEnd) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast(origin, {0, 0, 4}));
    // The end point acts as the distance limit: 4.6 gets past A's face at 4.5, while 4 stops short
    // of it.
    ASSERT_TRUE(Physics::Linecast(origin, {0, 0, 4.6f}, hit));
    EXPECT_EQ(hit.collider, a);
    // Works backwards along z too: from 30 the first face met is D's far one at 25.5.
    EXPECT_TRUE(Physics::Linecast({0, 0, 30}, {0, 0, 12}, hit, Physics::DefaultRaycastLayers));
    EXPECT_EQ(hit.collider, d);
    EXPECT_FALSE(Physics::Linecast(origin, origin)) << "no length";
}

TEST_F(QueryTest, InfiniteDistanceReachesFarColliders) {
    // Sits far beyond the row, so a hidden cap on an infinite ray would show as a miss.
    Box("Far", 5000.0f, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 100}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Far");
    // Near face 4999.5 minus the start at 100. The tolerance is wider because floats near 5000 are
    // about 0.0005 apart.
    EXPECT_NEAR(hit.distance, 4899.5f, 0.01f);
    EXPECT_TRUE(Physics::Raycast({0, 0, 100}, Vector3::forward, std::numeric_limits<float>::infinity()));
}

TEST_F(QueryTest, DegenerateQueriesFindNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* label;
        Vector3 origin;
        // Includes a vector of length 1e-8, which counts as no direction instead of being scaled
        // up to unit length.
        Vector3 direction;
        // Infinity is a valid distance and is used in the rows that test something else; negative
        // and NaN distances must find nothing.
        float distance;
    } cases[] = {
        {"zero direction", origin, Vector3::zero, Mathf::Infinity},
        {"tiny direction", origin, {0, 0, 1e-8f}, Mathf::Infinity},
        {"NaN direction", origin, {0, 0, nan}, Mathf::Infinity},
        {"NaN origin", {nan, 0, 0}, Vector3::forward, Mathf::Infinity},
        {"infinite origin", {0, 0, -inf}, Vector3::forward, Mathf::Infinity},
        {"infinite direction", origin, {0, 0, inf}, Mathf::Infinity},
        {"negative distance", origin, Vector3::forward, -1.0f},
        {"NaN distance", origin, Vector3::forward, nan},
    };
    // Each bad input goes through every kind of cast, since a caller may reach the same mistake by
    // any of them.
    for (const Case& k : cases) {
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(k.origin, k.direction, hit, k.distance)) << k.label;
        EXPECT_FALSE(Physics::Raycast(k.origin, k.direction, k.distance)) << k.label;
        EXPECT_TRUE(Physics::RaycastAll(k.origin, k.direction, k.distance).empty()) << k.label;
        std::vector<RaycastHit> buffer(4);
        EXPECT_EQ(Physics::RaycastNonAlloc(k.origin, k.direction, buffer, k.distance), 0) << k.label;
        EXPECT_FALSE(Physics::SphereCast(k.origin, 0.2f, k.direction, hit, k.distance)) << k.label;
        EXPECT_TRUE(Physics::SphereCastAll(k.origin, 0.2f, k.direction, k.distance).empty()) << k.label;
        // The second end is derived from the first, so a bad origin spoils both ends of the
        // capsule.
        EXPECT_FALSE(Physics::CapsuleCast(k.origin, k.origin + Vector3::up, 0.2f, k.direction, k.distance)) << k.label;
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast(origin, nan, Vector3::forward, hit)) << "NaN radius";
    EXPECT_FALSE(Physics::SphereCast(origin, -1.0f, Vector3::forward, hit)) << "negative radius";
    EXPECT_FALSE(Physics::Linecast({nan, 0, 0}, {0, 0, 10}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, nan).empty());
    EXPECT_TRUE(Physics::OverlapSphere({nan, 0, 5}, 1.0f).empty());
    // The centre lies inside A, so finding nothing shows that the negative radius itself is
    // refused, not that the sphere missed.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, -1.0f).empty());
    // An infinite radius is refused as well, rather than touching everything.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 5}, inf));
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 5}, {nan, 1, 1}).empty());
    // Four zeros are not a rotation. The query is dropped instead of falling back to no rotation,
    // in which case this box would overlap A.
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 5}, {1, 1, 1}, Quaternion(0, 0, 0, 0)).empty());
    // A zero distance is allowed and simply reaches nothing.
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::forward, 0.0f));
}

TEST_F(QueryTest, SphereCastHitsWhatTheSphereSweepsInto) {
    RaycastHit hit;
    // Offset 0.8 to the side: the ray misses A but a sphere of radius 0.5 touches it.
    EXPECT_FALSE(Physics::Raycast({0.8f, 0, 0}, Vector3::forward, 7.0f));
    ASSERT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.5f, Vector3::forward, hit, 7.0f));
    EXPECT_EQ(hit.collider, a);
    // The sphere's centre passes 0.3 beside the edge, so with radius 0.5 they touch 0.4 before the
    // face: 4.5 - 0.4 = 4.1, later than the 4.0 of a head-on hit.
    EXPECT_GT(hit.distance, 4.0f);
    EXPECT_LT(hit.distance, 4.5f);
    EXPECT_NEAR(hit.point.x, 0.5f, 0.02f) << "on the box's edge";
    // Straight on: the sphere's front touches the face after 4 m.
    ASSERT_TRUE(Physics::SphereCast(origin, 0.5f, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.01f);
    // A sphere that starts overlapping A does not report it.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 4.2f}, 0.5f, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, t);
    // The limit applies to the travel of the centre: T is touched after 9 units and B only after
    // 14, which is beyond 12.
    EXPECT_EQ(Names(Physics::SphereCastAll(Ray(origin, Vector3::forward), 0.5f, 12.0f)), "AT");
    EXPECT_EQ(Names(Physics::SphereCastAll(origin, 0.5f, Vector3::forward, Mathf::Infinity,
                                           LayerMask::GetMask("Character"))),
              "B");
    std::vector<RaycastHit> buffer(3);
    // A, T, B and D would all be hit; three slots keep the nearest three in order.
    EXPECT_EQ(Physics::SphereCastNonAlloc(origin, 0.5f, Vector3::forward, buffer), 3);
    EXPECT_EQ(Names(buffer), "ATB");
}

TEST_F(QueryTest, CapsuleAndBoxCasts) {
    RaycastHit hit;
    // An upright capsule beside the row misses; one whose lower cap dips below A's top hits it.
    EXPECT_FALSE(Physics::CapsuleCast({2, -1, 0}, {2, 1, 0}, 0.5f, Vector3::forward));
    // The cap's lowest point is 1.1 - 0.5 = 0.6, just over A's top at 0.5. Lowering the end to 0.9
    // brings it to 0.4 and makes the hit below.
    EXPECT_FALSE(Physics::CapsuleCast({0, 1.1f, 0}, {0, 3, 0}, 0.5f, Vector3::forward));
    ASSERT_TRUE(Physics::CapsuleCast({0, 0.9f, 0}, {0, 3, 0}, 0.5f, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, a);
    // The capsule's side leads by 0.25, so B is touched after 14.25 and D only after 24.25, past
    // the limit of 18.
    EXPECT_EQ(Names(Physics::CapsuleCastAll({0, -1, 0}, {0, 1, 0}, 0.25f, Vector3::forward, 18.0f)), "ATB");
    ASSERT_TRUE(Physics::BoxCast(origin, {0.5f, 0.5f, 0.5f}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, a);
    // The size is given as half extents, so the box's front starts at z 0.5 and has 4 units to go
    // to A's face.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_EQ(Names(Physics::BoxCastAll(origin, {0.25f, 0.25f, 0.25f}, Vector3::forward, Quaternion::identity, 30.0f,
                                        Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              "ABCD");
}

TEST_F(QueryTest, OverlapsFindTouchingColliders) {
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 0.1f)), "A");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 6}, 0.45f)), "") << "clear of A's face";
    // A's far face at 5.5 is 0.5 from the centre, so radii of 0.45 and 0.55 fall on either side of
    // touching.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 6}, 0.55f)), "A");
    std::vector<Collider*> around = Physics::OverlapSphere({0, 0, 10}, 5.6f);
    // A and B each have a face 4.5 from the centre and T surrounds it; C's nearest face is 9.5
    // away, outside the radius of 5.6.
    EXPECT_EQ(around.size(), 3u);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 10}, 5.6f, LayerMask::GetMask("Character"))), "B");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 10}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)), "");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 20}, 0.5f)), "C") << "overlaps take every layer by default";
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 20}, 0.5f)) << "checks skip Ignore Raycast by default";
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 25}, 0.5f));
    // A box turned 45 degrees about y reaches further along its diagonal.
    EXPECT_EQ(Names(Physics::OverlapBox({1.8f, 0, 5}, {1, 1, 1})), "");
    // Turned, the corner reaches 1.414 towards A, to x 0.386, inside A's side at 0.5. Unturned it
    // reaches only 0.8, and from 2.0 the corner stops at 0.586.
    EXPECT_EQ(Names(Physics::OverlapBox({1.8f, 0, 5}, {1, 1, 1}, Quaternion::Euler(0, 45, 0))), "A");
    EXPECT_EQ(Names(Physics::OverlapBox({2.0f, 0, 5}, {1, 1, 1}, Quaternion::Euler(0, 45, 0))), "");
    EXPECT_TRUE(Physics::CheckBox({0, 0, 15}, {0.1f, 0.1f, 0.1f}));
    // The axis runs through A, T and B. The letters come out sorted, not in order along z.
    EXPECT_EQ(Names(Physics::OverlapCapsule({0, 0, 4}, {0, 0, 16}, 0.1f)), "ABT");
    // The lower cap reaches 0.6 - 0.2 = 0.4, under D's top at 0.5; with the end at 1.2 it stops at
    // 1.0.
    EXPECT_TRUE(Physics::CheckCapsule({0, 3, 25}, {0, 0.6f, 25}, 0.2f));
    EXPECT_FALSE(Physics::CheckCapsule({0, 3, 25}, {0, 1.2f, 25}, 0.2f));
}

TEST_F(QueryTest, ChangedCollidersAreSeenAtOnceMovedOnesAfterASync) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // A move reaches the world at the next sync: a step, a part of the frame, or on request.
    a->transform()->set_position({0, 0, 2});
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    // The ray still meets A at its old place, since no sync has run since the move.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    a->transform()->set_position({0, 0, 3});
    Frame();
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    // From here a query picks up moves by itself. It is turned off again below, so that the later
    // steps go back to explicit syncs.
    Physics::autoSyncTransforms = true;
    a->transform()->set_position({0, 0, 2});
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f) << "every query syncs";
    Physics::autoSyncTransforms = false;
    // A new size counts at once.
    a->set_size({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    // A depth of 3 around z 2 puts the near face at 2 - 1.5 = 0.5, and the setter needs no sync
    // for it.
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
    // Scale belongs to the transform, so unlike the size it waits for a sync. Half the depth of 3
    // leaves the face at 2 - 0.75 = 1.25.
    a->transform()->set_localScale({1, 1, 0.5f});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 1.25f, 1e-4f);
    // Disabling takes A out of queries with no frame or sync in between, so the ray goes on to T.
    a->set_enabled(false);
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, t);
    a->set_enabled(true);
    a->gameObject()->layer = kCharacter;
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit, Mathf::Infinity, LayerMask::GetMask("Character")));
    EXPECT_EQ(hit.collider, a);
}

TEST_F(QueryTest, NewCollidersCountAtOnce) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    BoxCollider* near = Box("Near", 2, 0);
    // There is no frame or sync after the box was created, so this hit shows that adding a
    // collider is enough.
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, near);
    near->set_isTrigger(true);
    // The trigger flag also counts at once: the ray passes the nearer box, now a trigger, and
    // reaches A.
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, a);
    // Removal has to show in the very next query, with no frame run in between.
    Object::DestroyImmediate(near->gameObject());
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, a);
}

TEST_F(QueryTest, ColliderGeometry) {
    a->transform()->set_rotation(Quaternion::Euler(0, 45, 0));
    const Bounds bounds = a->bounds();
    // A unit square turned 45 degrees spans its diagonal, so the half width is the square root of
    // 0.5, about 0.707, while the height stays 0.5.
    EXPECT_NEAR(bounds.extents.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-4f);
    EXPECT_EQ(bounds.center, Vector3(0, 0, 5));
    EXPECT_EQ(a->ClosestPoint({0, 0, 5}), Vector3(0, 0, 5)) << "inside";
    EXPECT_EQ(a->ClosestPoint({0, 3, 5}), Vector3(0, 0.5f, 5));
    EXPECT_NEAR(a->ClosestPoint({0, 0, 0}).z, 5.0f - std::sqrt(0.5f), 1e-4f) << "the turned box's corner";
    // This measures to the upright bounding box, whose face at about z 4.293 meets the turned
    // box's corner at x 0, so both give the same point here.
    EXPECT_EQ(a->ClosestPointOnBounds({0, 0, 0}), Vector3(0, 0, 5.0f - std::sqrt(0.5f)));
    RaycastHit hit;
    ASSERT_TRUE(a->Raycast(Ray({0, 0, 0}, Vector3::forward), hit, 10.0f));
    EXPECT_EQ(hit.collider, a);
    // A collider's own Raycast tests that collider alone and keeps to the distance: B's face at
    // 14.5 is beyond 10.
    EXPECT_FALSE(b->Raycast(Ray({0, 0, 0}, Vector3::forward), hit, 10.0f));
    // The pose passed in replaces A's own, so the answer is for an unturned box at the origin
    // although A stands turned at z 5.
    EXPECT_EQ(Physics::ClosestPoint({3, 0, 0}, a, Vector3::zero, Quaternion::identity), Vector3(0.5f, 0, 0));
    a->set_enabled(false);
    // A disabled collider has no extent, so callers must not read its size from its bounds.
    EXPECT_EQ(a->bounds().extents, Vector3::zero);
    auto* sphere = GameObject::Create("S")->AddComponent<SphereCollider>();
    sphere->set_center({0, 1, 0});
    sphere->transform()->set_localScale({2, 3, 1});
    // A sphere cannot stretch, so its radius of 0.5 takes the largest scale, 3, giving 1.5. Its
    // centre offset scales by axis, 1 to 3, which puts the top at 4.5.
    EXPECT_NEAR(sphere->bounds().extents.x, 1.5f, 1e-4f) << "the largest scale";
    EXPECT_EQ(sphere->bounds().center, Vector3(0, 3, 0));
    EXPECT_EQ(sphere->ClosestPoint({0, 10, 0}), Vector3(0, 4.5f, 0));
}

// A quad facing up (clockwise from above) and a convex tetrahedron.
TEST_F(QueryTest, MeshColliders) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->set_position({50, 0, 0});
    auto* mesh = floor->AddComponent<MeshCollider>();
    mesh->SetMesh({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({51, 5, 1}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3::up);
    EXPECT_EQ(hit.triangleIndex, 0) << "the triangle (-2,-2) (-2,2) (2,2) holds x < z";
    EXPECT_FALSE(Physics::Raycast({51, -5, 1}, Vector3::up)) << "back faces are not hit";
    // Shared by all queries, so it is turned on for a single ray and off again before the checks
    // below.
    Physics::queriesHitBackfaces = true;
    EXPECT_TRUE(Physics::Raycast({51, -5, 1}, Vector3::up));
    Physics::queriesHitBackfaces = false;
    // The mesh is a sheet without thickness: a centre 0.2 above it touches with radius 0.3, and
    // one 0.4 above does not.
    EXPECT_TRUE(Physics::CheckSphere({51, 0.2f, 1}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({51, 0.4f, 1}, 0.3f));
    ASSERT_TRUE(Physics::SphereCast({51, 5, 1}, 0.5f, Vector3::down, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);

    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->set_position({60, 0, 0});
    auto* hull = rock->AddComponent<MeshCollider>();
    hull->set_convex(true);
    hull->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
    // Unlike the open sheet, a convex mesh is solid, so a small sphere wholly inside it still
    // overlaps.
    EXPECT_TRUE(Physics::CheckSphere({60.2f, 0.2f, 0.2f}, 0.01f)) << "inside the hull";
    EXPECT_EQ(hull->ClosestPoint({60.1f, 0.1f, 0.1f}), Vector3(60.1f, 0.1f, 0.1f));
    ASSERT_TRUE(Physics::Raycast({60.2f, 5, 0.2f}, Vector3::down, hit));
    // The slanted face is the plane x + y + z = 1 in local space, so at x 0.2 and z 0.2 it stands
    // at 1 - 0.4 = 0.6, with a normal equal along all three axes.
    EXPECT_NEAR(hit.point.y, 0.6f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f / std::sqrt(3.0f), 1e-4f);
}

TEST_F(QueryTest, AColliderWhoseObjectChangesScenesGoesToThatScenesWorldAtTheNextStep) {
    GameObject* kept = GameObject::Create("Kept");
    kept->transform()->set_position({0, 50, 0});
    auto* sphere = kept->AddComponent<SphereCollider>();
    Frame();
    PhysicsWorld& first = PhysicsWorld::Of(*sphere);
    // Taken while the sphere is still in this world, so that the later count must be exactly one
    // lower.
    const int before = first.colliderCount();
    // Moved while its scene stays loaded: no unload looks for it.
    Object::DontDestroyOnLoad(kept);
    Frame();
    PhysicsWorld& now = PhysicsWorld::Of(*sphere);
    ASSERT_NE(&now, &first);
    EXPECT_EQ(first.colliderCount(), before - 1);
    EXPECT_EQ(now.colliderCount(), 1);
    RaycastHit hit;
    // The query is not tied to one scene's world: it finds the sphere in the world it moved to.
    ASSERT_TRUE(Physics::Raycast({0, 60, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, sphere);
    // Nothing else moved: the next steps leave both worlds as they are.
    Frames(3);
    // A collider that was moved over again on each step, or left behind in the old world, would
    // change these counts.
    EXPECT_EQ(first.colliderCount(), before - 1);
    EXPECT_EQ(now.colliderCount(), 1);
}

TEST_F(QueryTest, CollidersOfAKeptObjectStayQueryableAcrossLoads) {
    // The new scene holds one object without a collider, so any later hit must come from the kept
    // object or from leftovers of the old scene.
    SceneManager::RegisterScene("Next", 1, [](Scene&) { GameObject::Create("Nothing"); });
    GameObject* kept = GameObject::Create("Kept");
    kept->transform()->set_position({0, 50, 0});
    kept->AddComponent<SphereCollider>();
    Object::DontDestroyOnLoad(kept);
    SceneManager::LoadScene("Next");
    Frame();
    // The ray runs along the whole row and would meet A first if its collider had outlived the
    // scene.
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, Vector3::forward)) << "the old scene's boxes are gone";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 60, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider->gameObject(), kept);
}

} // namespace
