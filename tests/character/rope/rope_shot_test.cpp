#include "combat/ragdolls/ragdoll_status.h"
#include "tests/fixtures/motorcycle_rider.h"
#include "tests/character/rope/rope_fixture.h"

namespace game::testing {
namespace {

using RopeShot = RopeFixture;
using State = AnimationController::RopeShootState;

TEST_F(RopeShot, ARopeToAWallLiftsTheHeroFliesItThereAndLeavesItOnTheWall) {
    ASSERT_TRUE(shooter && rope);
    int jumps = 0;
    moves->JumpEvent.Subscribe([&] { ++jumps; });
    const float stamina = Stamina();
    ShootOnce();
    EXPECT_TRUE(moves->IsRopeFlying());
    EXPECT_EQ(moves->ropeState, State::FlyStarting);
    EXPECT_EQ(jumps, 1);                                           // a start from the ground jumps
    EXPECT_NEAR(Velocity().y, 10.0f, 0.5f);
    EXPECT_NEAR(Stamina(), stamina - shooter->StaminaCost - hero->StaminaPerJump, 0.5f);
    EXPECT_TRUE(rope->RopeEnabled());
    EXPECT_NEAR(shooter->target.point.z, 8.0f, 0.01f);             // the wall's face, lowered by 1
    EXPECT_NEAR(shooter->target.point.y, 1.0f, 0.05f);
    EXPECT_TRUE(Anim().GetBool("Flying"));

    Steps(21);   // past the 0.4 s start delay
    EXPECT_EQ(moves->ropeState, State::Flying);
    for (int i = 0; i < 200 && moves->IsRopeFlying(); ++i) Steps(1);
    EXPECT_FALSE(moves->IsRopeFlying());
    EXPECT_EQ(moves->CurAnimState(), AnimState::WallClimb);
    EXPECT_EQ(moves->ropeState, State::Default);
    // Half a metre off the face, a metre below the hit, looking into the wall.
    EXPECT_NEAR(Position().z, 7.5f, 0.05f);
    EXPECT_NEAR(Position().y, 1.0f, 0.05f);
    EXPECT_GT(hero->transform()->forward().z, 0.99f);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeShot, ARopeToTheFootOfAWallLeavesTheHeroOnTheGroundNotUnderIt) {
    // The hit is half a metre up the wall: lowered by a metre it would lie under the ground.
    camera->transform()->set_position(Vector3(0, 0.5f, -4));
    ShootOnce();
    ASSERT_TRUE(moves->IsRopeFlying());
    EXPECT_NEAR(shooter->target.point.y, -0.5f, 0.05f);
    for (int i = 0; i < 200 && moves->IsRopeFlying(); ++i) Steps(1);
    EXPECT_FALSE(moves->IsRopeFlying());
    EXPECT_GE(Position().y, -0.01f);
    Steps(20);
    EXPECT_GE(Position().y, -0.05f);
    EXPECT_TRUE(Finite(Position()));
}

TEST_F(RopeShot, ARopeToAPropDragsItTowardTheHeroWithALift) {
    GameObject* prop = ColliderBox("Bin", 10, Vector3(0, 2, 4), Vector3(1, 1, 1));
    auto* pseudo = prop->AddComponent<PseudoDynamicObject>();
    pseudo->BodyMass = 20;
    Physics::SyncTransforms();
    Steps(1);
    ShootOnce();
    EXPECT_EQ(moves->ropeState, State::DragStarting);
    EXPECT_EQ(shooter->target.collider.get(), prop->GetComponent<Collider>());
    EXPECT_NEAR(Velocity().y, 0.0f, 0.1f);   // a drag from the ground does not lift the hero
    while (moves->ropeState == State::DragStarting) Steps(1);
    EXPECT_FALSE(moves->IsRopeFlying());
    EXPECT_EQ(rope->state, Rope::State::dragDecreasing);
    ASSERT_TRUE(pseudo->IsDynamic());
    Rigidbody* body = pseudo->Body();
    ASSERT_TRUE(body);
    // d = |(0, 2, 3.5) - hero| ≈ 4.03: F ≈ 2.87 toward the hero, plus 5 up.
    EXPECT_LT(body->velocity().z, -1.5f);
    EXPECT_GT(body->velocity().y, 2.5f);
}

TEST_F(RopeShot, AMissPlaysTheFailAnimationCostsNothingAndEndsAtOnce) {
    camera->transform()->set_rotation(Quaternion::Euler(0, 180, 0));   // south: nothing within 100 m
    const float stamina = Stamina();
    ShootOnce();
    EXPECT_FALSE(moves->IsRopeFlying());
    EXPECT_EQ(moves->ropeState, State::Default);
    EXPECT_NEAR(Stamina(), stamina, 0.01f);
    EXPECT_TRUE(rope->failShoot);
    EXPECT_TRUE(rope->RopeEnabled());
    EXPECT_NEAR(Vector3::Distance(rope->Target(), rope->transform()->position()), 100.0f, 0.5f);
    EXPECT_GT(hero->transform()->forward().z, -1.01f);
    EXPECT_LT(hero->transform()->forward().z, -0.99f);   // the hero turned along the shot
    Steps(25);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeShot, TheRayReachesAHundredMetresAcrossTheGround) {
    // The camera stands at z = -4: a wall face 95 m from it is reached, one 105 m away is not.
    GameObject::Find("Wall")->transform()->set_position(Vector3(0, -50, 0));   // out of the way
    struct Case {
        float face;
        bool reached;
    };
    for (const Case& c : {Case{91.0f, true}, Case{101.0f, false}}) {
        SCOPED_TRACE(c.face);
        GameObject* far = ColliderBox("FarWall", 11, Vector3(0, 2, c.face + 0.5f), Vector3(10, 20, 1));
        Physics::SyncTransforms();
        shooter->cooldownStartTime = -100.0f;
        ShootOnce();
        EXPECT_EQ(moves->IsRopeFlying(), c.reached);
        moves->ropeIsActive = false;
        moves->ropeState = State::Default;
        Object::DestroyImmediate(far);
        Steps(30);
    }
}

TEST_F(RopeShot, SecondShotInsideTheCooldownDoesNothing) {
    camera->transform()->set_rotation(Quaternion::Euler(0, 180, 0));
    ShootOnce();
    const float first = shooter->cooldownStartTime;
    camera->transform()->set_rotation(Quaternion::identity);
    Steps(10);   // 0.2 s later
    ShootOnce();
    EXPECT_EQ(shooter->cooldownStartTime, first);
    EXPECT_FALSE(moves->IsRopeFlying());
    Steps(45);   // past the 1 s cooldown
    ShootOnce();
    EXPECT_TRUE(moves->IsRopeFlying());
}

TEST_F(RopeShot, TheHeroItselfAndCloseHitsAreSkippedAndABlockingLayerEndsTheSearch) {
    // From just behind the hero at chest height: the ray crosses the hero's own capsule first.
    camera->transform()->set_position(Vector3(0, 1.2f, -1.0f));
    Physics::SyncTransforms();
    ShootOnce();
    EXPECT_TRUE(moves->IsRopeFlying());
    EXPECT_NEAR(shooter->target.point.z, 8.0f, 0.01f);
    moves->ropeIsActive = false;
    moves->ropeState = State::Default;
    Steps(60);

    // Ground-layer cover between the camera and the wall: a miss, although the wall is behind.
    ColliderBox("Cover", 8, Vector3(0, 1.2f, 4), Vector3(2, 2, 0.5f));
    Physics::SyncTransforms();
    shooter->cooldownStartTime = -100.0f;
    ShootOnce();
    EXPECT_FALSE(moves->IsRopeFlying());
    EXPECT_TRUE(rope->failShoot);
}

TEST_F(RopeShot, BrokenAimsMissWithoutLeavingABrokenPose) {
    struct Case {
        const char* name;
        Quaternion camera;
    };
    for (const Case& c : {Case{"straight up", Quaternion::Euler(-90, 0, 0)}, Case{"straight down", Quaternion::Euler(90, 0, 0)},
                          Case{"at nothing", Quaternion::Euler(-30, 180, 0)}}) {
        SCOPED_TRACE(c.name);
        camera->transform()->set_rotation(c.camera);
        shooter->cooldownStartTime = -100.0f;
        ShootOnce();
        Steps(30);
        EXPECT_FALSE(moves->IsRopeFlying());
        EXPECT_TRUE(Finite(Position()));
        EXPECT_TRUE(Finite(hero->transform()->forward()));
        EXPECT_TRUE(Finite(rope->transform()->position()));
    }
    // A broken aim point on the screen.
    targets->ropeAimPosition = Vector3(NAN, 0, 0);
    shooter->cooldownStartTime = -100.0f;
    ShootOnce();
    Steps(5);
    EXPECT_FALSE(moves->IsRopeFlying());
    EXPECT_TRUE(Finite(Position()));
}

TEST_F(RopeShot, ARopeToAMotorcycleThrowsItsRiderOffAndPullsTheBike) {
    fixtures::MotorcycleRider made = fixtures::MotorcycleRider::Build(Vector3(0, 0.5f, 5));
    Physics::SyncTransforms();
    Steps(1);
    // Aimed at the bike's frame.
    targets->ropeAimPosition = targets->crosshairImagePosition = camera->WorldToScreenPoint(Vector3(0, 0.6f, 5));
    ShootOnce();
    ASSERT_EQ(moves->ropeState, State::DragStarting);
    while (moves->ropeState == State::DragStarting) Steps(1);
    EXPECT_FALSE(made.rider->HaveDriver());
    EXPECT_FALSE(made.bike->DummyDriver);
    EXPECT_EQ(made.body->constraints(), RigidbodyConstraints::None);
    EXPECT_LT(made.body->velocity().z, 0.0f) << "pulled toward the hero";
    bool ragdolled = false;
    for (RagdollStatus* r : FindObjectsOfType<RagdollStatus>()) ragdolled |= r->gameObject()->activeInHierarchy();
    EXPECT_TRUE(ragdolled) << "the rider fell off as a ragdoll";
    EXPECT_TRUE(Finite(Position()));
}

TEST_F(RopeShot, AFallThatShootsTheRopeLandsOnTheGroundNotInItWhileThePullWaits) {
    // A glide drops at 20 m/s and more; a rope shot then holds the body's speed (no gravity)
    // for the 0.4 s before the pull, and the ground can come within that wait.
    auto* body = hero->GetComponent<Rigidbody>();
    for (float height : {0.9f, 1.2f, 3.0f}) {
        SCOPED_TRACE(::testing::Message() << "from " << height << " m");
        body->set_position(Vector3(0, height, 0));
        hero->transform()->set_position(Vector3(0, height, 0));
        body->set_velocity(Vector3(0, -21.6f, 0));
        Physics::SyncTransforms();
        moves->ropeIsActive = true;
        moves->ropeState = State::FlyStarting;
        shooter->startTime = Time::time;
        for (int i = 0; i < 15; ++i) {
            Steps(1);
            EXPECT_GT(Position().y, -0.05f) << "step " << i;
        }
        moves->ropeIsActive = false;
        moves->ropeState = State::Default;
        Steps(5);
    }
}

TEST_F(RopeShot, ADraggedTargetDestroyedBeforeThePullIsLetGo) {
    GameObject* prop = ColliderBox("Bin", 10, Vector3(0, 2, 4), Vector3(1, 1, 1));
    prop->AddComponent<PseudoDynamicObject>();
    Physics::SyncTransforms();
    Steps(1);
    ShootOnce();
    ASSERT_EQ(moves->ropeState, State::DragStarting);
    Object::Destroy(prop);
    Steps(40);
    EXPECT_FALSE(moves->IsRopeFlying());
    EXPECT_EQ(moves->ropeState, State::Default);
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_TRUE(Finite(Position()));
}

} // namespace
} // namespace game::testing
