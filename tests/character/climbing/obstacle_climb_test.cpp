#include "tests/character/climbing/climb_fixture.h"

namespace game::testing {
namespace {

using ObstacleClimb = ClimbFixture;

// The step's input with jump set, given to the controller while the jump itself cannot start
// (just after a landing), so that the obstacle check has the jump to read.
void JumpInputWithoutAJump(AnimationController& moves) {
    moves.lastAirTime = Time::time;
    AnimationController::Input input = moves.CurrentInput();
    input.jump = true;
    moves.Move(input);
}

TEST_F(ObstacleClimb, ALowCrateAheadIsVaultedOntoItsTopByTheClimbClip) {
    Place(Vector3(-10, 0, 3.2f), 10.0f);   // a little askew: the climb turns the hero square to the face
    JumpInputWithoutAJump(*moves);
    ASSERT_TRUE(moves->CanClimb());
    moves->CheckForObstacles();
    EXPECT_EQ(moves->CurAnimState(), AnimState::Obstacle);
    EXPECT_EQ(moves->obstacle.Type, ObstacleType::ObstacleLow);
    EXPECT_TRUE(moves->climbTrigger);

    bool started = false;
    StepsChecked(100, [&] {
        started = started || moves->startClimbEvent;
        return started && moves->CurAnimState() == AnimState::Move;
    });
    EXPECT_TRUE(started);
    EXPECT_EQ(moves->CurAnimState(), AnimState::Move);
    EXPECT_TRUE(hero->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(hero->GetComponent<Rigidbody>()->useGravity);
    EXPECT_NEAR(hero->transform()->eulerAngles().y, 0.0f, 0.5f);
    StepsChecked(30);
    EXPECT_NEAR(Position().y, 0.8f, 0.15f);   // standing on the crate
    EXPECT_GT(Position().z, 4.25f);
}

TEST_F(ObstacleClimb, NothingIsClimbedWithoutJumpInTheAirOrWhenTooHigh) {
    Place(Vector3(-10, 0, 3.2f));
    moves->CheckForObstacles();   // no jump in the last step's input
    EXPECT_EQ(moves->CurAnimState(), AnimState::Move);

    crate->transform()->set_localScale(Vector3(1, 2.5f, 1));   // 2 m: a high obstacle
    crate->transform()->set_position(Vector3(-10, 1.0f, 5));
    Physics::SyncTransforms();
    JumpInputWithoutAJump(*moves);
    moves->CheckForObstacles();
    EXPECT_EQ(moves->obstacle.Type, ObstacleType::ObstacleHigh);
    EXPECT_EQ(moves->CurAnimState(), AnimState::Move);
    EXPECT_FALSE(moves->climbTrigger);
}

} // namespace
} // namespace game::testing
