// A robot hero's transformation across his death and resurrection.
#include "tests/character/hero/hero_fixture.h"
#include "vehicles_traffic/transformers/transformer.h"

namespace game::testing {
namespace {

using RobotHeroDeath = HeroFixture;

// The test calls Die and Resurrect directly, so the hit path plays no part in what it checks.
TEST_F(RobotHeroDeath, DeathForgetsTheTransformationAndResurrectionSetsItUpAgainInRobotForm) {
    auto* robot = hero->gameObject()->AddComponent<game::Transformer>();
    hero->IsTransformer = true;
    hero->Transformer = robot;
    robot->Init(true);
    // Set by hand so that death has a running transformation to cancel; left false, the later
    // check on it would pass without proving anything.
    robot->transformating = true;
    ASSERT_TRUE(robot->inited);

    hero->Die();
    EXPECT_FALSE(robot->inited);
    EXPECT_FALSE(robot->transformating);

    Steps(10);
    hero->Resurrect();
    EXPECT_TRUE(robot->inited);
    EXPECT_EQ(robot->currentForm, game::TransformerForm::Robot);
    Steps(5);
    EXPECT_FALSE(hero->Dead);
}

} // namespace
} // namespace game::testing
