#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

using Locomotion = HeroFixture;

TEST_F(Locomotion, TheHeroStandsOnTheGroundAfterSetUp) {
    EXPECT_TRUE(moves->AnimOnGround);
    EXPECT_EQ(moves->CurAnimState(), AnimState::Move);
    EXPECT_NEAR(Position().y, 0.0f, 0.05f);
    EXPECT_EQ(hero->state, Player::MoveState::Default);
    EXPECT_TRUE(Anim().GetBool("OnGround"));
}

TEST_F(Locomotion, WalkingForwardMovesAlongTheCameraAndWritesTheLocomotionParameters) {
    Stick(0, 1);
    Steps(100);
    EXPECT_GT(Position().z, 4.0f);
    EXPECT_NEAR(Position().x, 0.0f, 0.2f);
    EXPECT_NEAR(Position().y, 0.0f, 0.05f);
    EXPECT_NEAR(moves->GetForwardAmount(), 0.8f, 0.01f);   // full stick without sprint
    EXPECT_NEAR(Anim().GetFloat("Forward"), 0.8f, 0.02f);
    EXPECT_TRUE(Anim().GetBool("IsMoving"));
    EXPECT_FALSE(Anim().GetBool("Sprint"));
    EXPECT_EQ(hero->state, Player::MoveState::Default);
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

using Locomotion = HeroFixture;

TEST_F(Locomotion, SprintRunsAtTheFullForwardAmountAndFasterThanARun) {
    Stick(0, 1);
    Steps(60);
    float run = Velocity().z;
    Hold(InputType::Sprint);
    Steps(60);
    EXPECT_EQ(hero->state, Player::MoveState::Sprint);
    EXPECT_TRUE(hero->IsSprinting());
    EXPECT_NEAR(moves->GetForwardAmount(), 1.0f, 0.01f);
    EXPECT_TRUE(Anim().GetBool("Sprint"));
    EXPECT_GT(Velocity().z, run + 0.5f);
}

TEST_F(Locomotion, CrouchingShrinksTheCapsuleAndWritesTheCrouchParameter) {
    auto* capsule = hero->GetComponent<CapsuleCollider>();
    const float standing = capsule->height();
    Hold(InputType::Crouch);
    Steps(50);
    EXPECT_EQ(hero->state, Player::MoveState::Crouch);
    EXPECT_EQ(moves->CurAnimState(), AnimState::Crouch);
    EXPECT_TRUE(Anim().GetBool("Crouch"));
    EXPECT_NEAR(capsule->height(), standing * 0.6f, 0.02f);
    Hold(InputType::Crouch, false);
    Steps(50);
    EXPECT_EQ(moves->CurAnimState(), AnimState::Move);
    EXPECT_NEAR(capsule->height(), standing, 0.02f);
}

TEST_F(Locomotion, TheStickSidewaysTurnsTheHeroTowardsIt) {
    Stick(1, 0);
    Steps(60);
    // Facing +x now: the yaw went from 0 toward 90 degrees and the hero moved east.
    EXPECT_GT(hero->transform()->forward().x, 0.9f);
    EXPECT_GT(Position().x, 1.0f);
    EXPECT_GT(Anim().GetFloat("Turn"), -0.001f);
}

TEST_F(Locomotion, WithNoInputTheHeroKeepsHisHeadingWhicheverWayHeFaces) {
    // A zero stick turned into the body's frame may come out as (0, 0, -0) for some headings;
    // it must read as no turn, not as half a turn.
    for (float yaw : {-90.0f, 90.0f, 180.0f, 33.0f, -135.0f, 270.0f}) {
        const Quaternion facing = Quaternion::Euler(0, yaw, 0);
        hero->transform()->set_rotation(facing);
        hero->GetComponent<Rigidbody>()->set_rotation(facing);
        const Vector3 before = hero->transform()->forward();
        Steps(30);
        const Vector3 after = hero->transform()->forward();
        EXPECT_GT(Vector3::Dot(before, after), 0.9999f) << "facing " << yaw;
        EXPECT_EQ(moves->GetForwardAmount(), 0.0f) << "facing " << yaw;
    }
}

TEST_F(Locomotion, AJumpRisesAtTheJumpPowerSpendsStaminaAndLandsBackOnMove) {
    const float stamina = hero->stats.stamina.Current;
    Hold(InputType::Jump);
    Steps(1);
    Hold(InputType::Jump, false);
    EXPECT_EQ(moves->CurAnimState(), AnimState::Jump);
    EXPECT_FALSE(moves->AnimOnGround);
    EXPECT_NEAR(Velocity().y, moves->jumpPower, 0.3f);
    EXPECT_NEAR(hero->stats.stamina.Current, stamina - hero->StaminaPerJump, 0.01f);
    EXPECT_EQ(hero->jumpNumber, 1);
    float top = 0.0f;
    for (int i = 0; i < 150 && !(moves->AnimOnGround && i > 5); ++i) {
        Steps(1);
        top = std::max(top, Position().y);
    }
    EXPECT_GT(top, 0.8f);   // v²/2g with v = 5
    EXPECT_TRUE(moves->AnimOnGround);
    EXPECT_EQ(moves->CurAnimState(), AnimState::Move);
    EXPECT_NEAR(Position().y, 0.0f, 0.1f);
}

TEST_F(Locomotion, ASprintedTakeOffAndItsLandingCostNoHealth) {
    const float health = hero->Health.Current;
    camera->transform()->set_rotation(Quaternion::Euler(0, 180, 0));   // south, away from the wall
    Stick(0, 1);
    Hold(InputType::Sprint);
    Steps(40);
    ASSERT_EQ(hero->state, Player::MoveState::Sprint);
    Hold(InputType::Jump);
    Steps(1);
    Hold(InputType::Jump, false);
    ASSERT_FALSE(moves->AnimOnGround);
    for (int i = 0; i < 150 && !(moves->AnimOnGround && i > 5); ++i) Steps(1);
    EXPECT_TRUE(moves->AnimOnGround);
    EXPECT_FLOAT_EQ(hero->Health.Current, health);
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
}

TEST_F(Locomotion, AJumpRightAfterALandingOrUnderACeilingDoesNotStart) {
    // Just landed: the last step in the air is less than 0.25 s ago.
    moves->lastAirTime = Time::time + Dt;
    Hold(InputType::Jump);
    Steps(1);
    EXPECT_NE(moves->CurAnimState(), AnimState::Jump);
    Hold(InputType::Jump, false);
    Steps(20);
    ColliderBox("Ceiling", 11, Vector3(0, 2.2f, 0), Vector3(3, 0.2f, 3));   // 0.3 m above the head
    Physics::SyncTransforms();
    Hold(InputType::Jump);
    Steps(1);
    EXPECT_NE(moves->CurAnimState(), AnimState::Jump);
    EXPECT_NEAR(Velocity().y, 0.0f, 0.5f);
}

TEST_F(Locomotion, AFallFromAHeightLandsWithTheFallDamageOfItsSpeed) {
    const float health = hero->Health.Current;
    auto* body = hero->GetComponent<Rigidbody>();
    body->set_position(Vector3(0, 12, 0));
    hero->transform()->set_position(Vector3(0, 12, 0));
    Steps(3);
    EXPECT_FALSE(moves->AnimOnGround);
    Steps(150);
    EXPECT_TRUE(moves->AnimOnGround);
    // About 15 m/s at the ground: (15 - 10)² × 75 / 75 ≈ 25 damage, reported from a sample
    // taken a few steps before the touchdown.
    EXPECT_LT(hero->Health.Current, health - 5.0f);
    EXPECT_GT(hero->Health.Current, health - 40.0f);
    EXPECT_TRUE(log.ContainsSubstring("Hero fell at"));
}

TEST_F(Locomotion, AFastFallLandsOnTheGroundWithoutSinkingIntoItForAStep) {
    // Falls whose last fixed step covers more than the gap left to the ground (15 to 25 m/s
    // at the touchdown, as a glide lands): the feet end on the ground, never in it.
    auto* body = hero->GetComponent<Rigidbody>();
    hero->set_RDCollInvul(true);   // the landings hurt but keep the body upright between cases
    for (float height : {12.0f, 12.29f, 20.0f, 20.29f}) {
        SCOPED_TRACE(::testing::Message() << "from " << height << " m");
        hero->Health.Setup(1e6f, 1e6f);
        body->set_position(Vector3(0, height, 0));
        hero->transform()->set_position(Vector3(0, height, 0));
        body->set_velocity(Vector3::zero);
        Physics::SyncTransforms();
        float lowest = 1e9f;
        for (int i = 0; i < 200; ++i) {
            Steps(1);
            lowest = std::min(lowest, Position().y);
        }
        EXPECT_GT(lowest, -0.1f);
        EXPECT_TRUE(moves->AnimOnGround);
        EXPECT_NEAR(Position().y, 0.0f, 0.05f);
    }
    EXPECT_TRUE(log.ContainsSubstring("Hero fell at"));   // the landings still hurt
}

// The normal landing's damage: (v - 10)² × mass / 75 above 10 m/s.
TEST_F(Locomotion, FallDamageFollowsTheSpeedAboveTenMetresASecond) {
    struct Case { float speed; float damage; } cases[] = {{5, 0}, {10, 0}, {12, 4}, {20, 100}};
    hero->set_RDCollInvul(true);   // keep the body upright between cases
    for (const Case& c : cases) {
        hero->Health.Setup(1000, 1000);
        hero->OnFallImpact(Vector3(0, -c.speed, 0));
        EXPECT_NEAR(1000.0f - hero->Health.Current, c.damage, 0.01f) << "at " << c.speed << " m/s";
    }
}

TEST_F(Locomotion, AboveTheFlightCeilingTheHeroTakesDamageEverySecond) {
    hero->defMoveState = Player::MoveState::Fly;
    hero->Health.Setup(100, 100);
    struct Case { float height; bool hurts; } cases[] = {{moves->MaxHigh, false}, {moves->MaxHigh + 5, true}};
    for (const Case& c : cases) {
        hero->transform()->set_position(Vector3(0, c.height, 0));
        EXPECT_EQ(hero->ToHighToFly(), c.hurts) << c.height;
    }
}

} // namespace
} // namespace game::testing
