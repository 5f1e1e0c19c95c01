// Swept bodies: small fast bodies the world moves itself and sweeps against the colliders,
// outside Bullet's broadphase and solver.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

class Hits : public Behaviour {
    COMPONENT(Hits)
public:
    std::vector<std::string> events;
    Collision first;
    int enters = 0;
    bool destroySelf = false;
    void OnCollisionEnter(const Collision& c) override {
        if (enters++ == 0) first = c;
        events.push_back("enter " + c.collider->gameObject()->name);
        if (destroySelf) Object::Destroy(gameObject());
    }
    void OnCollisionStay(const Collision& c) override { events.push_back("stay " + c.collider->gameObject()->name); }
    void OnTriggerEnter(Collider& other) override { events.push_back("trigger-enter " + other.gameObject()->name); }
    void OnTriggerExit(Collider& other) override { events.push_back("trigger-exit " + other.gameObject()->name); }
    bool Heard(const std::string& event) const {
        for (const std::string& e : events)
            if (e == event) return true;
        return false;
    }
};

class SweptBodyTest : public fixtures::EngineTest {
protected:
    // A swept ball of radius 0.1 at `at`, flying at `velocity`.
    Rigidbody* Ball(const Vector3& at, const Vector3& velocity, bool gravity = false, const char* name = "Ball") {
        GameObject* ball = GameObject::Create(name);
        ball->transform()->set_position(at);
        ball->AddComponent<SphereCollider>()->set_radius(0.1f);
        auto* body = ball->AddComponent<Rigidbody>();
        body->useGravity = gravity;
        body->set_collisionDetectionMode(CollisionDetectionMode::Swept);
        body->set_velocity(velocity);
        ball->AddComponent<Hits>();
        return body;
    }
    static Hits* HitsOf(Component* c) { return c->GetComponent<Hits>(); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Every kind of collider is met where its surface is, however fast the ball flies: at 1 km/s
// it moves 20 m a step, far more than the thickness of what it hits.
TEST_F(SweptBodyTest, MeetsEachShapeWhereItsSurfaceIsAtAnySpeed) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> build;   // at the origin
        float ballX;                              // the ball's lateral offset
        Vector3 point;                            // expected contact point
        Vector3 normal;                           // expected normal, out of the target
    };
    const std::vector<Case> cases = {
        {"thin box", [](GameObject* go) { go->AddComponent<BoxCollider>()->set_size({4, 4, 0.05f}); }, 0.0f,
         {0, 0, -0.025f}, {0, 0, -1}},
        {"turned box",
         [](GameObject* go) {
             go->transform()->set_rotation(Quaternion::Euler(0, 45, 0));
             go->AddComponent<BoxCollider>()->set_size({1, 1, 1});
         },
         0.0f, {0, 0, -std::sqrt(0.5f)}, {0, 0, -1}},
        // Past the face by half the ball's radius: it meets the box's edge.
        {"box edge", [](GameObject* go) { go->AddComponent<BoxCollider>()->set_size({1, 1, 1}); }, 0.55f,
         {0.5f, 0, -0.5f}, {0.5f, 0, -0.8660254f}},
        {"sphere", [](GameObject* go) { go->AddComponent<SphereCollider>()->set_radius(0.3f); }, 0.0f, {0, 0, -0.3f},
         {0, 0, -1}},
        {"lying capsule",
         [](GameObject* go) {
             auto* capsule = go->AddComponent<CapsuleCollider>();
             capsule->set_direction(0);
             capsule->set_radius(0.2f);
             capsule->set_height(3.0f);
         },
         0.0f, {0, 0, -0.2f}, {0, 0, -1}},
        {"capsule end",
         [](GameObject* go) {
             auto* capsule = go->AddComponent<CapsuleCollider>();
             capsule->set_direction(0);
             capsule->set_radius(0.2f);
             capsule->set_height(1.0f);
         },
         // Past the end of its axis (x = 0.3) by 0.2: it meets the round end.
         0.5f, {0.4333333f, 0, -0.1490712f}, {0.6666667f, 0, -0.7453560f}},
        {"mesh wall",
         [](GameObject* go) {
             go->AddComponent<MeshCollider>()->SetMesh({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}}, {0, 1, 2, 0, 2, 3});
         },
         0.0f, {0, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases)
        for (float speed : {20.0f, 200.0f, 1000.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(speed));
            SetUp();
            GameObject* target = GameObject::Create("Target");
            c.build(target);
            Hits* targetHits = target->AddComponent<Hits>();
            Rigidbody* ball = Ball({c.ballX, 0, -30}, {0, 0, speed});
            Frames(120);
            Hits* hits = HitsOf(ball);
            ASSERT_EQ(hits->enters, 1);
            EXPECT_EQ(hits->events.front(), "enter Target");
            ASSERT_EQ(hits->first.contacts.size(), 1u);
            ExpectNear(hits->first.contacts[0].point, c.point, 0.01f, "contact point");
            ExpectNear(hits->first.contacts[0].normal, c.normal, 0.01f, "normal");
            // Stopped against it, not through it, and the target heard it from its side.
            EXPECT_LT(ball->position().z, c.point.z);
            EXPECT_GT(ball->position().z, c.point.z - 0.2f);
            EXPECT_EQ(ball->velocity(), Vector3::zero);
            EXPECT_TRUE(targetHits->Heard("enter Ball"));
            ExpectNear(targetHits->first.contacts[0].normal, c.normal * -1.0f, 0.01f, "the target's normal");
            // Resting against a primitive, the pair goes on (a mesh is met by a moving body only).
            EXPECT_EQ(hits->Heard("stay Target"), std::string(c.name) != "mesh wall");
            TearDown();
        }
    SetUp();
}

// What the broadphase's pair filter keeps apart, the sweep lets through; triggers are crossed
// and heard on both sides.
TEST_F(SweptBodyTest, LayersIgnoredPairsAndTriggersLetItThrough) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody* ball, GameObject* wall)> setup;
        bool trigger;
    };
    const std::vector<Case> cases = {
        {"layers that do not collide",
         [](Rigidbody* ball, GameObject* wall) {
             ball->gameObject()->layer = 8;
             wall->layer = 9;
             Physics::IgnoreLayerCollision(8, 9);
         },
         false},
        {"an ignored pair",
         [](Rigidbody* ball, GameObject* wall) {
             Physics::IgnoreCollision(ball->GetComponent<Collider>(), wall->GetComponent<Collider>());
         },
         false},
        {"collisions off", [](Rigidbody* ball, GameObject*) { ball->set_detectCollisions(false); }, false},
        {"a trigger", [](Rigidbody*, GameObject* wall) { wall->GetComponent<Collider>()->set_isTrigger(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameObject* wall = ColliderBox("Wall", 0, {0, 0, 0}, {4, 4, 0.5f});
        Hits* wallHits = wall->AddComponent<Hits>();
        Rigidbody* ball = Ball({0, 0, -10}, {0, 0, 100});
        c.setup(ball, wall);
        Frames(10);
        EXPECT_GT(ball->position().z, 5.0f) << "flew on";
        EXPECT_EQ(HitsOf(ball)->enters, 0);
        EXPECT_EQ(wallHits->enters, 0);
        if (c.trigger) {
            EXPECT_TRUE(wallHits->Heard("trigger-enter Ball"));
            EXPECT_TRUE(wallHits->Heard("trigger-exit Ball"));
        } else {
            EXPECT_TRUE(wallHits->events.empty());
        }
        TearDown();
    }
    SetUp();
}

// Under gravity it flies the arc of a thrown ball: it lands where the ballistic range puts it,
// less one step of its horizontal travel (a fixed step integrates the velocity before the
// position, as the physics does for every body).
TEST_F(SweptBodyTest, UnderGravityItLandsAtTheBallisticRange) {
    struct Shot {
        float speed, degrees, range;   // range: v² sin(2θ) / g
    };
    const std::vector<Shot> shots = {{20, 45, 40.775f}, {30, 30, 79.453f}, {15, 60, 19.863f}, {40, 10, 55.783f}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(std::to_string(shot.speed) + " m/s at " + std::to_string(shot.degrees));
        SetUp();
        GameObject* ground = ColliderBox("Ground", 0, {0, -0.5f, 0}, {400, 1, 400});
        (void)ground;
        const float a = shot.degrees * Mathf::Deg2Rad;
        const Vector3 launch(shot.speed * std::cos(a), shot.speed * std::sin(a), 0);
        Rigidbody* ball = Ball({0, 0.1f, 0}, launch, true);
        Frames(400);
        Hits* hits = HitsOf(ball);
        ASSERT_EQ(hits->enters, 1);
        const float expected = shot.range - launch.x * 0.02f;
        EXPECT_NEAR(hits->first.contacts[0].point.x, expected, 0.05f);
        EXPECT_NEAR(hits->first.contacts[0].point.y, 0.0f, 0.01f);
        // At rest on the ground from then on.
        EXPECT_NEAR(ball->position().x, expected, 0.05f);
        TearDown();
    }
    SetUp();
}

// A collider switched off or destroyed in its way is not met; a swept body switched off stops
// where it is and starts from rest when switched on; one destroyed by its own hit goes quietly.
TEST_F(SweptBodyTest, DisabledAndDestroyedBodiesAndTargets) {
    GameObject* gone = ColliderBox("Gone", 0, {0, 0, 0}, {4, 4, 0.5f});
    GameObject* off = ColliderBox("Off", 0, {0, 0, 5}, {4, 4, 0.5f});
    Rigidbody* ball = Ball({0, 0, -10}, {0, 0, 50});
    Frames(2);
    Object::Destroy(gone);
    off->GetComponent<Collider>()->set_enabled(false);
    Frames(20);
    EXPECT_GT(ball->position().z, 10.0f);
    EXPECT_EQ(HitsOf(ball)->enters, 0);

    ball->gameObject()->SetActive(false);
    const Vector3 where = ball->transform()->position();
    Frames(5);
    EXPECT_EQ(ball->transform()->position(), where);
    ball->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_EQ(ball->transform()->position(), where) << "starts from rest";

    // Destroyed in its own collision handler.
    ColliderBox("Wall", 0, {30, 0, 0}, {0.5f, 4, 4});
    Rigidbody* doomed = Ball({20, 0, 0}, {100, 0, 0}, false, "Doomed");
    HitsOf(doomed)->destroySelf = true;
    PhysicsWorld& world = SceneManager::GetActiveScene().Service<PhysicsWorld>();
    const int bodies = world.bodyCount();
    Frames(10);
    EXPECT_EQ(world.bodyCount(), bodies - 1);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

class SwitchesOffWhenHit : public Behaviour {
    COMPONENT(SwitchesOffWhenHit)
public:
    void OnCollisionEnter(const Collision&) override { gameObject()->SetActive(false); }
};

// The swept body hears its hit first: what it hit may switch itself off in its own handler
// (a passer-by turning into his ragdoll), and the projectile must still go off. The target is
// made before the ball and after it, so that it stands on either side of the pair.
TEST_F(SweptBodyTest, ItHearsItsHitBeforeWhatItHit) {
    for (bool targetFirst : {true, false}) {
        SCOPED_TRACE(targetFirst ? "target made first" : "ball made first");
        SetUp();
        Rigidbody* ball = nullptr;
        if (!targetFirst) ball = Ball({0, 0, -10}, {0, 0, 50});
        GameObject* passerBy = ColliderBox("PasserBy", 0, {0, 0, 0}, {1, 2, 1});
        passerBy->AddComponent<SwitchesOffWhenHit>();
        if (targetFirst) ball = Ball({0, 0, -10}, {0, 0, 50});
        Frames(15);
        EXPECT_FALSE(passerBy->activeSelf());
        EXPECT_EQ(HitsOf(ball)->enters, 1);
        TearDown();
    }
    SetUp();
}

// Nothing in Bullet's world pushes it: a collider that moves into it is met by its next sweep,
// which starts against it, and the body stays where it is.
TEST_F(SweptBodyTest, AColliderMovingIntoItIsMetWhereItStands) {
    Rigidbody* ball = Ball({0, 0, 0}, Vector3::zero);
    GameObject* door = ColliderBox("Door", 0, {0, 0, 3}, {2, 2, 0.2f});
    auto* doorBody = door->AddComponent<Rigidbody>();
    doorBody->set_isKinematic(true);
    Frames(2);
    for (int i = 0; i < 30; ++i) {
        doorBody->MovePosition(Vector3(0, 0, 3 - 0.2f * static_cast<float>(i + 1)));
        Frame();
    }
    Hits* hits = HitsOf(ball);
    EXPECT_TRUE(hits->Heard("enter Door"));
    EXPECT_EQ(ball->position(), Vector3::zero);
}

// A dynamic body it hits takes its momentum along the normal (shared by the two masses, none
// bouncing back), and the collision tells the impulse.
TEST_F(SweptBodyTest, ADynamicBodyHitTakesItsMomentum) {
    GameObject* crate = ColliderBox("Crate", 0, {0, 0, 0}, {1, 1, 1});
    auto* crateBody = crate->AddComponent<Rigidbody>();
    crateBody->useGravity = false;
    crateBody->set_mass(9.0f);
    Rigidbody* ball = Ball({0, 0, -10}, {0, 0, 50});
    Frames(15);
    Hits* hits = HitsOf(ball);
    ASSERT_EQ(hits->enters, 1);
    EXPECT_NEAR(crateBody->velocity().z, 5.0f, 0.05f);   // 1 kg at 50 m/s shared with 9 kg
    EXPECT_NEAR(hits->first.impulse.z, -45.0f, 0.5f);    // on the ball, out of the crate
}

// A velocity that is no longer a number stops the body where it is, with a log line.
TEST_F(SweptBodyTest, ANonFiniteVelocityIsLoggedAndStopped) {
    Rigidbody* ball = Ball({1, 2, 3}, {0, 0, 10});
    Frames(2);
    const Vector3 where = ball->position();
    ball->AddForce(Vector3(3e38f, 0, 0), ForceMode::VelocityChange);
    ball->AddForce(Vector3(3e38f, 0, 0), ForceMode::VelocityChange);
    Frames(1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Rigidbody 'Ball': its velocity is not a finite number; it is stopped where it is"));
    EXPECT_EQ(ball->velocity(), Vector3::zero);
    EXPECT_EQ(ball->position(), where);
    Frames(3);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

// Switching the mode moves a body between the world's sweeps and Bullet's world: as an
// ordinary body it falls onto the ground and rests there.
TEST_F(SweptBodyTest, TheModeCanBeSwitchedAtRunTime) {
    ColliderBox("Ground", 0, {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* ball = Ball({0, 3, 0}, Vector3::zero, true);
    Frames(5);
    ball->set_collisionDetectionMode(CollisionDetectionMode::Discrete);
    Frames(100);
    EXPECT_NEAR(ball->position().y, 0.1f, 0.02f);
    ball->set_collisionDetectionMode(CollisionDetectionMode::Swept);
    // (Thrown up off the ground: one that moves into what it rests on stops there.)
    ball->set_velocity({0, 5, 20});
    Frames(10);
    EXPECT_GT(ball->position().z, 3.0f);
    ball->set_isKinematic(true);
    const Vector3 where = ball->position();
    Frames(5);
    EXPECT_EQ(ball->position(), where);
}

} // namespace
