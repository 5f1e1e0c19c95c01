// Parking: the colliders and bodies of an object a pool puts to rest stay in the world asleep,
// out of every pair, contact and query, and come back where they are then put.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_testing.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// Puts a gravity-free sphere body inside a trigger box, runs two frames so the enter event is
// already logged, then parks, moves, wakes or destroys the body. Events go into a per-object
// string log, which is compared as one joined line, while world counters show whether the body and
// collider are live, parked or gone. Queries aimed at the resting place ignore triggers, because
// the zone stays around it. Parking depends on a scope object that is alive while the rocket is
// deactivated.
class Listener : public Behaviour {
    COMPONENT(Listener)
public:
    std::vector<std::string> events;
    void OnCollisionEnter(const Collision& c) override { events.push_back("enter " + c.collider->gameObject()->name); }
    void OnTriggerEnter(Collider& other) override { events.push_back("trigger-enter " + other.gameObject()->name); }
    void OnTriggerExit(Collider& other) override { events.push_back("trigger-exit " + other.gameObject()->name); }
};

class ParkingTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        fixtures::EngineTest::SetUp();
        rocket = GameObject::Create("Rocket");
        rocket->transform()->set_position({0, 1, 0});
        rocket->AddComponent<SphereCollider>()->set_radius(0.5f);
        body = rocket->AddComponent<Rigidbody>();
        // Without gravity the body stays inside the zone and later moves in a straight line, so
        // its end position can be computed.
        body->useGravity = false;
        zone = GameObject::Create("Zone");
        zone->transform()->set_position({0, 1, 0});
        auto* box = zone->AddComponent<BoxCollider>();
        box->set_size({3, 3, 3});
        box->set_isTrigger(true);
        zoneEvents = zone->AddComponent<Listener>();
        // The overlap has to be noticed before a test starts, since the tests expect the enter
        // event to be in the log already.
        Frames(2);
    }
    // The scope object must outlive the SetActive call, because the same call without it parks
    // nothing. It ends with this function, so waking happens outside it.
    void Park() {
        PhysicsParking parking(rocket);
        rocket->SetActive(false);
    }
    PhysicsWorld& World() { return SceneManager::GetActiveScene().Service<PhysicsWorld>(); }
    std::string ZoneEvents() const {
        std::string out;
        for (const std::string& e : zoneEvents->events) out += (out.empty() ? "" : ", ") + e;
        return out;
    }

    GameObject* rocket = nullptr;
    Rigidbody* body = nullptr;
    GameObject* zone = nullptr;
    Listener* zoneEvents = nullptr;
};

TEST_F(ParkingTest, AParkedBodyIsOutOfEveryQueryAndContact) {
    ASSERT_EQ(ZoneEvents(), "trigger-enter Rocket");
    Park();
    EXPECT_EQ(ZoneEvents(), "trigger-enter Rocket, trigger-exit Rocket") << "it leaves the pairs it was in";
    EXPECT_FALSE(PhysicsTesting::InWorld(*body));
    EXPECT_FALSE(PhysicsTesting::InWorld(*rocket->GetComponent<Collider>()));
    EXPECT_EQ(PhysicsTesting::BodyCount(), 0);
    EXPECT_EQ(World().parkedCount(), 2) << "its body and collider rest in the world";

    const int solids = LayerMask::GetMask("Default");
    const auto solidOnly = QueryTriggerInteraction::Ignore;   // (the zone around it is a trigger)
    EXPECT_FALSE(Physics::Raycast({0, 1, -5}, Vector3::forward, 10.0f, solids, solidOnly));
    RaycastHit hit;
    // The sweep runs through the rocket's centre from z -5 to 5, so it would hit the sphere of
    // radius 0.5 if that were still live.
    EXPECT_FALSE(Physics::SphereCast({0, 1, -5}, 0.2f, Vector3::forward, hit, 10.0f, solids, solidOnly));
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.3f, solids, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 0}, 0.3f, solids, QueryTriggerInteraction::Ignore).empty());

    // A crate falls through the place where it rests, touching nothing.
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->set_position({0, 3, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    auto* crateEvents = crate->AddComponent<Listener>();
    Frames(60);
    // A centre below 0 puts the crate's top below 0.5, the lowest point of the resting sphere, so
    // the crate has passed it completely.
    EXPECT_LT(crate->transform()->position().y, 0.0f);
    for (const std::string& e : crateEvents->events) EXPECT_NE(e, "enter Rocket");
    EXPECT_EQ(body->velocity(), Vector3::zero);
}

TEST_F(ParkingTest, ATakenBodyWakesWhereItIsPutWithTheVelocityItWasGiven) {
    Park();
    rocket->transform()->set_position({20, 1, 0});
    // The velocity is given while the body is still parked and has to survive the wake. Fifty
    // frames at 5 units a second end at z 5, which is 0.02 s a frame.
    body->set_velocity({0, 0, 5});
    rocket->SetActive(true);
    EXPECT_TRUE(PhysicsTesting::InWorld(*body));
    EXPECT_EQ(World().parkedCount(), 0);
    EXPECT_EQ(PhysicsTesting::BodyCount(), 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 5, 0}, Vector3::down, hit, 10.0f)) << "found at once where it was put";
    EXPECT_EQ(hit.collider, rocket->GetComponent<Collider>());
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down, 10.0f, LayerMask::GetMask("Default"),
                                  QueryTriggerInteraction::Ignore));
    Frames(50);
    EXPECT_NEAR(rocket->transform()->position().z, 5.0f, 1e-3f);
    EXPECT_NEAR(rocket->transform()->position().x, 20.0f, 1e-4f);

    // Brought back inside the zone it left, it enters it again.
    Park();
    // A third event can appear only if parking really dropped the old pair; a pair kept through
    // the rest would log no new enter.
    rocket->transform()->set_position({0, 1, 0});
    rocket->SetActive(true);
    Frames(2);
    EXPECT_EQ(ZoneEvents(), "trigger-enter Rocket, trigger-exit Rocket, trigger-enter Rocket");
}

TEST_F(ParkingTest, APlainDisableStillRemovesAndADestroyedParkedBodyLeavesNothing) {
    rocket->SetActive(false);
    EXPECT_EQ(World().parkedCount(), 0) << "only a parking disable parks";
    rocket->SetActive(true);
    Frames(1);
    Park();
    ASSERT_EQ(World().parkedCount(), 2);
    // The rocket is destroyed while parked, with no wake in between, so destruction alone must
    // take the parked count from 2 to 0.
    Object::Destroy(rocket);
    Frame();
    EXPECT_EQ(World().parkedCount(), 0);
    EXPECT_EQ(PhysicsTesting::BodyCount(), 0);
    EXPECT_EQ(PhysicsTesting::ColliderCount(), 1);   // the zone
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 0}, 0.3f, LayerMask::GetMask("Default"), QueryTriggerInteraction::Ignore)
                    .empty());
}

} // namespace
