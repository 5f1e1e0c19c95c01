// Rigid bodies: integration, forces, kinematic and teleported bodies, joining and leaving
// the world, compound bodies built from child colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_testing.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// Builds the ground, balls and boxes the tests share. The moving helpers place the transform
// before adding the Rigidbody, so a body starts out at the requested spot instead of being
// teleported there from the origin.
class BodyTest : public fixtures::EngineTest {
protected:
    // The box is 1 thick and centred on its transform, so its centre goes half a unit below the
    // wanted surface: top = 0 puts it at y = -0.5, spanning -1 to 0. Without a Rigidbody it stays
    // static.
    GameObject* Ground(float top = 0.0f) {
        GameObject* g = GameObject::Create("Ground");
        g->AddComponent<BoxCollider>()->set_size({100, 1, 100});
        g->transform()->set_position({0, top - 0.5f, 0});
        return g;
    }
    Rigidbody* Ball(const Vector3& at, float radius = 0.5f, const char* name = "Ball") {
        GameObject* b = GameObject::Create(name);
        b->transform()->set_position(at);
        b->AddComponent<SphereCollider>()->set_radius(radius);
        return b->AddComponent<Rigidbody>();
    }
    Rigidbody* Box(const Vector3& at, const Vector3& size = Vector3::one, const char* name = "Box") {
        GameObject* b = GameObject::Create(name);
        b->transform()->set_position(at);
        b->AddComponent<BoxCollider>()->set_size(size);
        return b->AddComponent<Rigidbody>();
    }
};

// Velocity is advanced before position, so after n steps the body has fallen g * dt * dt * n * (n
// + 1) / 2, slightly more than the analytic curve, which has n * n in that place.
TEST_F(BodyTest, FallingBodyFollowsFreeFall) {
    Rigidbody* body = Ball({0, 100, 0});
    const float dt = 0.02f;
    for (int n = 1; n <= 100; ++n) {
        Frame(dt);
        const float t = n * dt;
        // The velocity is exact; the position lags the analytic curve by the integrator's
        // half step (g * dt * t / 2).
        EXPECT_NEAR(body->velocity().y, -9.81f * t, 1e-3f) << "step " << n;
        const float analytic = 100.0f - 0.5f * 9.81f * t * t;
        // At step 100, t is 2 s: the curve gives 80.38 and the allowance is 0.5 * 9.81 * 0.02 * 2
        // + 0.001, about 0.197 m.
        EXPECT_NEAR(body->transform()->position().y, analytic, 0.5f * 9.81f * dt * t + 1e-3f) << "step " << n;
    }
    EXPECT_NEAR(body->transform()->position().x, 0.0f, 1e-5f);
}

TEST_F(BodyTest, GravityAndUseGravity) {
    Physics::gravity = Vector3(0, 0, 5);
    Rigidbody* pushed = Ball({0, 10, 0});
    Rigidbody* floating = Ball({5, 10, 0});
    floating->useGravity = false;
    // 50 steps of 0.02 s make one second, so a gravity of 5 along z yields 5 m/s for the body that
    // obeys it.
    Frames(50);
    EXPECT_NEAR(pushed->velocity().z, 5.0f, 1e-3f);
    EXPECT_NEAR(pushed->velocity().y, 0.0f, 1e-4f);
    EXPECT_EQ(floating->velocity(), Vector3::zero);
    // The body has been at rest for a second and must still pick gravity up at the next step: 10
    // steps * 0.02 s * 5 = 1 m/s.
    floating->useGravity = true;
    Frames(10);
    EXPECT_NEAR(floating->velocity().z, 1.0f, 1e-3f);
}

// The expected changes are 0.1, 0.2, 5 and 10 m/s. Force divides by mass and multiplies by the
// step, Acceleration skips the mass, Impulse skips the step, and VelocityChange skips both.
TEST_F(BodyTest, ForceModesChangeVelocityAtTheNextStep) {
    Physics::gravity = Vector3::zero;
    struct Case {
        ForceMode mode;
        float expected;   // velocity change of a 2 kg body from 10 units in one 0.02 s step
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* body = Ball({0, 0, 0});
        body->set_mass(2.0f);
        body->angularDrag = 0.0f;
        Frame();
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(body->velocity(), Vector3::zero) << "applied only during the step";
        Frame();
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // A second step without a new AddForce must leave the velocity alone, which shows that the
        // queued force was cleared once used.
        Frame();
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << "forces last one step";
        // Removed at once because the next case creates its ball at the same origin, where two
        // overlapping spheres would push each other apart and spoil the velocity.
        Object::DestroyImmediate(body->gameObject());
    }
}

TEST_F(BodyTest, PendingForcesAreVisibleToTests) {
    Rigidbody* body = Ball({0, 0, 0});
    body->AddForce({1, 0, 0});
    body->AddForce({0, 2, 0}, ForceMode::Acceleration);
    body->AddForce({0, 0, 3}, ForceMode::Impulse);
    body->AddTorque({0, 4, 0}, ForceMode::Impulse);
    // Force and Acceleration add up in one accumulator, while Impulse is kept apart because it is
    // not scaled by the step. At 1 kg an acceleration of 2 counts as a force of 2, giving (1, 2,
    // 0).
    EXPECT_EQ(PhysicsTesting::PendingForce(*body), Vector3(1, 2, 0));
    EXPECT_EQ(PhysicsTesting::PendingImpulse(*body), Vector3(0, 0, 3));
    EXPECT_EQ(PhysicsTesting::PendingAngularImpulse(*body), Vector3(0, 4, 0));
    // The step consumes what is pending, so both accumulators must read zero afterwards.
    Frame();
    EXPECT_EQ(PhysicsTesting::PendingForce(*body), Vector3::zero);
    EXPECT_EQ(PhysicsTesting::PendingImpulse(*body), Vector3::zero);
}

TEST_F(BodyTest, ForceAtPositionAndTorqueTurnTheBody) {
    Physics::gravity = Vector3::zero;
    Rigidbody* box = Box({0, 0, 0});
    box->angularDrag = 0.0f;
    Frame();
    // A push on the +x face towards +z turns the box about -y... and moves it.
    box->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    Frame();
    EXPECT_NEAR(box->velocity().z, 1.0f, 1e-4f);
    // Unit cube of 1 kg: I = 1/6; torque impulse r x J = (0.5,0,0) x (0,0,1) = (0,-0.5,0).
    EXPECT_NEAR(box->angularVelocity().y, -3.0f, 1e-3f);
    // A point's velocity is the linear velocity plus w x r. With w = (0, -3, 0) and an arm of 0.5
    // along x, the spin adds 1.5 along z. The 0.02 m the box has already moved along z affects the
    // x component alone.
    EXPECT_NEAR(box->GetPointVelocity({0.5f, 0, 0}).z, 1.0f + 1.5f, 1e-3f);
    // For a cube of side 1 and mass 1, the inertia about an axis is (1 + 1) / 12 = 1/6.
    EXPECT_NEAR(box->inertiaTensor().x, 1.0f / 6.0f, 1e-4f);
}

TEST_F(BodyTest, MaxAngularVelocityClampsSpin) {
    Physics::gravity = Vector3::zero;
    Rigidbody* ball = Ball({0, 0, 0});
    ball->maxAngularVelocity = 3.0f;
    ball->set_angularVelocity({0, 50, 0});
    Frame();
    // The limit is checked after a step rather than right after the setter. The tolerance leaves
    // room for angular drag, which this test does not switch off.
    EXPECT_NEAR(ball->angularVelocity().magnitude(), 3.0f, 0.05f);
}

TEST_F(BodyTest, DragSlowsTheBody) {
    Physics::gravity = Vector3::zero;
    Rigidbody* body = Ball({0, 0, 0});
    body->drag = 5.0f;
    body->set_velocity({10, 0, 0});
    // Drag divides the velocity instead of multiplying it by (1 - 0.1), so a large drag cannot
    // reverse the motion. The two differ measurably here: after 50 steps division leaves about
    // 0.085 m/s, multiplication would leave about 0.052.
    Frames(50);
    // v /= (1 + 5 * 0.02) every step.
    EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(1.0f / 1.1f, 50.0f), 1e-3f);
}

TEST_F(BodyTest, ConstraintsFreezeAxes) {
    Rigidbody* body = Ball({0, 10, 0});
    // Gravity stays on, so the frozen Y axis has something to resist, while X is left free to show
    // that the push still works along an unfrozen axis.
    body->set_constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    body->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    Frames(20);
    EXPECT_NEAR(body->transform()->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-3f);
    EXPECT_EQ(body->angularVelocity(), Vector3::zero);
    EXPECT_TRUE(body->freezeRotation());
}

TEST_F(BodyTest, SettingTheTransformTeleportsTheBody) {
    Ground();
    Rigidbody* body = Ball({0, 5, 0});
    Frames(10);
    // Writing the transform overrides the simulated position at the next step. Gravity acts in
    // that same step, hence x is compared with 20 but y must already be below 3.
    body->transform()->set_position({20, 3, 0});
    Frame();
    EXPECT_NEAR(body->transform()->position().x, 20.0f, 1e-4f);
    EXPECT_LT(body->transform()->position().y, 3.0f);
    RaycastHit hit;
    // The ray checks that the collider moved with the body, since a stale query position would
    // leave nothing to hit at x = 20 but the ground, which has no rigidbody.
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(BodyTest, BodyPositionMovesTheBodyAndTheTransformFollowsAtTheStep) {
    Physics::gravity = Vector3::zero;
    Rigidbody* body = Ball({0, 0, 0});
    Frame();
    // The opposite direction to a transform write: the body and queries see the new position at
    // once, while the transform keeps the old one until the step copies it over.
    body->set_position({4, 0, 0});
    EXPECT_EQ(body->position(), Vector3(4, 0, 0));
    EXPECT_EQ(body->transform()->position(), Vector3::zero);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({4, 5, 0}, Vector3::down, hit)) << "queries see the body where it is";
    Frame();
    EXPECT_EQ(body->transform()->position(), Vector3(4, 0, 0));
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    Physics::gravity = Vector3::zero;
    GameObject* pusher = GameObject::Create("Pusher");
    pusher->AddComponent<BoxCollider>()->set_size({1, 1, 1});
    Rigidbody* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->set_isKinematic(true);
    // The faces start 1.6 - 0.5 - 0.5 = 0.6 m apart, so the pusher reaches the ball after about
    // six moves of 0.1 m and spends the rest pushing.
    Rigidbody* ball = Ball({1.6f, 0, 0});
    Frame();
    for (int i = 0; i < 30; ++i) {
        pusher->transform()->Translate({0.1f, 0, 0}, Space::World);   // 5 m/s
        Frame();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(kinematic->velocity().x, 5.0f, 0.01f) << "derived from its motion";
    EXPECT_GT(ball->transform()->position().x, 3.5f) << "pushed ahead";
    EXPECT_GT(ball->velocity().x, 4.0f);
    // Forces do nothing to it.
    kinematic->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    // Had the kinematic body obeyed the velocity change of 100, it would have moved 2 m in this
    // step.
    Frame();
    EXPECT_NEAR(pusher->transform()->position().x, 3.0f, 1e-4f);
}

TEST_F(BodyTest, MovePositionSweepsAKinematicBody) {
    Physics::gravity = Vector3::zero;
    GameObject* go = GameObject::Create("Mover");
    go->AddComponent<BoxCollider>();
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->set_isKinematic(true);
    Frame();
    // The move is carried out over the next step, so a velocity is derived from it: 0.2 m in 0.02
    // s is 10 m/s. The target itself must be reached exactly.
    body->MovePosition({0.2f, 0, 0});
    body->MoveRotation(Quaternion::Euler(0, 90, 0));
    Frame();
    EXPECT_EQ(go->transform()->position(), Vector3(0.2f, 0, 0));
    EXPECT_EQ(go->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(body->velocity().x, 10.0f, 0.01f);
}

TEST_F(BodyTest, SwitchingKinematicStopsAndRestarts) {
    Rigidbody* body = Ball({0, 50, 0});
    Frames(20);
    EXPECT_LT(body->velocity().y, -1.0f);
    body->set_isKinematic(true);
    const float y = body->transform()->position().y;
    Frames(20);
    EXPECT_EQ(body->transform()->position().y, y);
    // The fall before the switch is forgotten. Ten steps from rest give -1.96 m/s; had the earlier
    // -3.92 been kept, the result would be about -5.89.
    body->set_isKinematic(false);
    EXPECT_EQ(body->velocity(), Vector3::zero);
    Frames(10);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.2f, 1e-3f);
}

TEST_F(BodyTest, RestingBodiesFallAsleepAndWakeWhenPushed) {
    Ground();
    Rigidbody* box = Box({0, 0.5f, 0});
    Frames(200);
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    // A push has to wake the body by itself, since no WakeUp is called before the step.
    box->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    Frame();
    EXPECT_FALSE(box->IsSleeping());
    EXPECT_GT(box->transform()->position().z, 0.0f);
    // Sleep and WakeUp take effect immediately, so no frame is run between the calls and the
    // checks.
    box->Sleep();
    EXPECT_TRUE(box->IsSleeping());
    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
}

TEST_F(BodyTest, BodyJoinsAndLeavesWithItsObject) {
    Rigidbody* body = Ball({0, 10, 0});
    Collider* collider = body->GetComponent<Collider>();
    EXPECT_TRUE(PhysicsTesting::InWorld(*body));
    EXPECT_TRUE(PhysicsTesting::InWorld(*collider));
    Frames(10);
    const float y = body->transform()->position().y;
    // Deactivation takes the body and its collider out of the world at once, without waiting for a
    // step, so queries stop finding them as well.
    body->gameObject()->SetActive(false);
    EXPECT_FALSE(PhysicsTesting::InWorld(*body));
    EXPECT_FALSE(PhysicsTesting::InWorld(*collider));
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, Vector3::down));
    Frames(10);
    EXPECT_EQ(body->transform()->position().y, y);
    body->gameObject()->SetActive(true);
    // The ten frames before deactivation had built up about -1.96 m/s of fall, which leaving the
    // world discards.
    EXPECT_EQ(body->velocity(), Vector3::zero) << "a body joins at rest";
    EXPECT_TRUE(Physics::Raycast({0, 20, 0}, Vector3::down));
    Object::Destroy(body->gameObject());
    // Destroy is deferred, so a frame has to pass before the world counts can drop to zero.
    Frame();
    EXPECT_EQ(PhysicsTesting::BodyCount(), 0);
    EXPECT_EQ(PhysicsTesting::ColliderCount(), 0);
}

TEST_F(BodyTest, VelocitySetBeforeJoiningIsKept) {
    GameObject* go = GameObject::Create("Thrown");
    // The object is inactive before its components are added, so the body is outside the world
    // when its velocity is set. That value must be stored and used on joining, unlike the velocity
    // a body had when it left: 7 m/s for one second gives z = 7.
    go->SetActive(false);
    go->AddComponent<SphereCollider>();
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->set_velocity({0, 0, 7});
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 7));
    go->SetActive(true);
    Frames(50);
    EXPECT_NEAR(go->transform()->position().z, 7.0f, 1e-3f);
}

TEST_F(BodyTest, InstantiatedCopiesMoveOnTheirOwn) {
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* prefab = scene.CreateTemplate("Crate");
    prefab->AddComponent<BoxCollider>();
    Rigidbody* templateBody = prefab->AddComponent<Rigidbody>();
    templateBody->useGravity = false;
    GameObject* a = Instantiate(prefab, Vector3(0, 0, 0), Quaternion::identity);
    GameObject* b = Instantiate(prefab, Vector3(5, 0, 0), Quaternion::identity);
    // A template's components exist but do not take part in the simulation, which is also why the
    // final body count is 2 and not 3.
    EXPECT_FALSE(PhysicsTesting::InWorld(*templateBody));
    a->GetComponent<Rigidbody>()->set_velocity({1, 0, 0});
    b->GetComponent<Rigidbody>()->set_velocity({0, 0, -1});
    Frames(50);
    EXPECT_NEAR(a->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(a->transform()->position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(b->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(b->transform()->position().z, -1.0f, 1e-3f);
    EXPECT_EQ(PhysicsTesting::BodyCount(), 2);
}

TEST_F(BodyTest, RelativeForcesFollowTheBodysAxes) {
    Physics::gravity = Vector3::zero;
    Rigidbody* body = Box({0, 0, 0});
    body->angularDrag = 0.0f;
    body->transform()->set_rotation(Quaternion::Euler(0, 90, 0));   // local forward is world +x
    // This step hands the transform's rotation to the body before forces are given in its local
    // axes.
    Frame();
    body->AddRelativeForce(Vector3::forward, ForceMode::VelocityChange);
    body->AddRelativeTorque(Vector3::right, ForceMode::VelocityChange);   // local right is world -z
    Frame();
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(body->angularVelocity().z, -1.0f, 1e-3f);
}

TEST_F(BodyTest, ExplosionsPushAwayWithDistance) {
    Physics::gravity = Vector3::zero;
    Rigidbody* near = Box({2, 0, 0}, Vector3::one, "Near");
    Rigidbody* far = Box({-6, 0, 0}, Vector3::one, "Far");
    Rigidbody* beyond = Box({0, 0, 12}, Vector3::one, "Beyond");
    Frame();
    // Strength falls off linearly with the distance to the nearest face: 1 - 1.5 / 10 = 0.85 for
    // the near box and 1 - 5.5 / 10 = 0.45 for the far one. The third box's face is at 11.5, past
    // the radius of 10.
    for (Rigidbody* b : {near, far, beyond}) b->AddExplosionForce(10.0f, Vector3::zero, 10.0f, 0.0f, ForceMode::Impulse);
    Frame();
    // Nearest faces at 1.5 and 5.5 m: impulses scaled by 0.85 and 0.45, away from the centre.
    EXPECT_NEAR(near->velocity().x, 8.5f, 0.05f);
    EXPECT_NEAR(far->velocity().x, -4.5f, 0.05f);
    EXPECT_EQ(beyond->velocity(), Vector3::zero) << "out of range";
    // The upwards modifier lifts.
    Rigidbody* lifted = Box({0, 0, -3}, Vector3::one, "Lifted");
    Frame();
    // A radius of 0 lifts the range limit instead of excluding everything: the box, 2.5 m away at
    // its nearest face, still gets a strong push. The modifier of 2 adds the upward part.
    lifted->AddExplosionForce(10.0f, Vector3::zero, 0.0f, 2.0f, ForceMode::Impulse);
    Frame();
    EXPECT_GT(lifted->velocity().y, 2.0f);
    EXPECT_LT(lifted->velocity().z, -5.0f);
}

TEST_F(BodyTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    Physics::gravity = Vector3::zero;
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->set_position({0, 0, 10});
    wall->AddComponent<BoxCollider>()->set_size({10, 10, 0.1f});
    Rigidbody* discrete = Ball({-2, 0, 0}, 0.1f, "Discrete");
    Rigidbody* continuous = Ball({2, 0, 0}, 0.1f, "Continuous");
    continuous->set_collisionDetectionMode(CollisionDetectionMode::Continuous);
    EXPECT_EQ(continuous->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    // At 6 m per step the discrete ball stands at z = 6 and then at 12, so it does not overlap the
    // wall around z = 10 at the end of either step. The continuous one is tested along its path.
    for (Rigidbody* b : {discrete, continuous}) b->set_velocity({0, 0, 300});   // 6 m per step
    Frames(5);
    EXPECT_GT(discrete->transform()->position().z, 11.0f) << "tunnels through";
    EXPECT_LT(continuous->transform()->position().z, 10.0f) << "stopped by the wall";
}

TEST_F(BodyTest, BodiesWithoutCollisionDetectionPassThrough) {
    Ground();
    Rigidbody* ghost = Ball({0, 2, 0});
    ghost->set_detectCollisions(false);
    Frames(50);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    RaycastHit hit;
    // The ray starts 5 m below the ball and points up, so it meets the ball before the ground
    // above it.
    ASSERT_TRUE(Physics::Raycast(ghost->transform()->position() - Vector3(0, 5, 0), Vector3::up, hit));
    EXPECT_EQ(hit.rigidbody, ghost) << "queries still see it";
    ghost->set_detectCollisions(true);
    // The ball is lifted back above the ground before the next step, so that with detection on
    // again it lands on top, resting at its radius of 0.5.
    ghost->transform()->set_position({0, 2, 0});
    Frames(80);
    EXPECT_NEAR(ghost->transform()->position().y, 0.5f, 0.05f);
}

// ---------------------------------------------------------------- compound bodies

class CompoundTest : public BodyTest {
protected:
    // A dumbbell: a body on the root with two child spheres on a bar along x.
    Rigidbody* Dumbbell(const Vector3& at) {
        GameObject* root = GameObject::Create("Dumbbell");
        root->transform()->set_position(at);
        Rigidbody* body = root->AddComponent<Rigidbody>();
        // The offsets are deliberately uneven around the root: equal spheres at -1 and 3 balance
        // at x = 1, so tests can tell the centre of mass from the body's origin.
        for (float x : {-1.0f, 3.0f}) {
            GameObject* end = GameObject::Create(x < 0 ? "Left" : "Right", root->transform());
            end->transform()->set_localPosition({x, 0, 0});
            end->AddComponent<SphereCollider>()->set_radius(x < 0 ? 0.5f : 0.5f);
        }
        return body;
    }
};

TEST_F(CompoundTest, ChildCollidersFormOneBody) {
    Ground();
    Rigidbody* body = Dumbbell({0, 3, 0});
    Collider* left = body->transform()->Find("Left")->GetComponent<Collider>();
    Collider* right = body->transform()->Find("Right")->GetComponent<Collider>();
    // The colliders sit on children, yet they report the Rigidbody of their parent, and do so
    // before any step has run.
    EXPECT_EQ(left->attachedRigidbody(), body);
    EXPECT_EQ(right->attachedRigidbody(), body);
    Frame();
    // Equal spheres: the centre of mass lies halfway between them.
    EXPECT_NEAR(body->centerOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->worldCenterOfMass().x, 1.0f, 1e-4f);
    Frames(150);
    // It lands on both spheres and keeps its shape.
    EXPECT_NEAR(left->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(right->transform()->position().y, 0.5f, 0.03f);
    // The spheres were placed at -1 and 3, so a rigid body keeps them 4 apart however it lands.
    EXPECT_NEAR(Vector3::Distance(left->transform()->position(), right->transform()->position()), 4.0f, 1e-3f);
    // Queries report the child collider and the body.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(right->transform()->position() + Vector3(0, 5, 0), Vector3::down, hit));
    EXPECT_EQ(hit.collider, right);
    EXPECT_EQ(hit.rigidbody, body);
    // The hit's transform is the body's root, not the child that carries the collider;
    // hit.collider is the way to the child.
    EXPECT_EQ(hit.transform, body->transform());
}

TEST_F(CompoundTest, UnevenChildrenShiftTheCentreOfMass) {
    Physics::gravity = Vector3::zero;
    Rigidbody* body = Dumbbell({0, 0, 0});
    // Doubling the radius multiplies the volume by 8, and the mass is shared out by volume, which
    // moves the centre to 23 / 9, about 2.56.
    body->transform()->Find("Right")->GetComponent<SphereCollider>()->set_radius(1.0f);
    Frame();
    // Volumes 1 : 8, centres at -1 and 3.
    EXPECT_NEAR(body->centerOfMass().x, (-1.0f * 1 + 3.0f * 8) / 9.0f, 1e-3f);
    // A centre set by hand replaces the computed one until ResetCenterOfMass returns to the value
    // derived from the shapes.
    body->set_centerOfMass({0, -1, 0});
    EXPECT_EQ(body->centerOfMass(), Vector3(0, -1, 0));
    body->ResetCenterOfMass();
    EXPECT_NEAR(body->centerOfMass().x, 23.0f / 9.0f, 1e-3f);
}

TEST_F(CompoundTest, TorqueAboutTheCentreOfMassSpinsItInPlace) {
    Physics::gravity = Vector3::zero;
    Rigidbody* body = Dumbbell({0, 0, 0});
    body->angularDrag = 0.0f;
    Frame();
    body->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    Frames(25);
    EXPECT_NEAR(body->angularVelocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(body->worldCenterOfMass().x, 1.0f, 1e-3f) << "turns about its centre of mass";
    // 25 steps at 2 rad/s turn the body by 1 rad. Its origin lies 1 m from the centre of mass, so
    // it ends about sin(1) = 0.84 m off along z; the absolute value leaves the sense of rotation
    // open.
    EXPECT_GT(std::fabs(body->transform()->position().z), 0.5f) << "so its origin swings round";
}

TEST_F(CompoundTest, AddingAndRemovingChildrenReshapesTheBody) {
    Physics::gravity = Vector3::zero;
    Rigidbody* body = Dumbbell({0, 0, 0});
    Frame();
    GameObject* extra = GameObject::Create("Extra", body->transform());
    extra->transform()->set_localPosition({0, 0, 6});
    extra->AddComponent<BoxCollider>();
    RaycastHit hit;
    // No frame is run after the box is added, so a new child collider must join the body and be
    // visible to queries at once.
    ASSERT_TRUE(Physics::Raycast({0, 5, 6}, Vector3::down, hit));
    EXPECT_EQ(hit.rigidbody, body);
    // Taking it out of the hierarchy makes it static.
    extra->transform()->SetParent(nullptr);
    // The hierarchy change is brought into the physics world without a step. The ray then goes to
    // the same place, because detaching keeps the world position.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 5, 6}, Vector3::down, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Moving the body shows that the detached box no longer belongs to it: after one second the
    // body is at x = 1 and the box still at 0.
    body->set_velocity({1, 0, 0});
    Frames(50);
    EXPECT_NEAR(extra->transform()->position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(body->transform()->position().x, 1.0f, 1e-3f);
    // Removing the body leaves its colliders static where they are.
    Object::DestroyImmediate(body);
    // The component is destroyed, not its object, so the child spheres remain. The left one, at
    // local x = -1 on a root that moved to x = 1, now stands at x = 0, under this ray.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(CompoundTest, CapsuleDirectionAndSizeChangeAtRunTime) {
    GameObject* go = GameObject::Create("Pillar");
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->set_height(4.0f);
    capsule->set_radius(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down, hit));
    // The height includes the round caps: 4 units centred on the origin put the top at y = 2, not
    // 2.5.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    // Direction 0 lays the capsule along x, so the top drops to the radius of 0.5 and the end cap
    // reaches x = 2. The shape is rebuilt without a step in between, and the bounds must follow
    // it.
    capsule->set_direction(0);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, Vector3::left, hit));
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-4f);
    EXPECT_NEAR(capsule->bounds().extents.x, 2.0f, 1e-4f);
    EXPECT_NEAR(capsule->bounds().extents.y, 0.5f, 1e-4f);
}

} // namespace
