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
