/*
 * Checks the stamina meter two ways: through simulated steps with held inputs, where sprinting
 * drains it and rest refills it, and through direct calls to the hero's stamina methods, where the
 * exact cost matters. Both read the same Current value. Expected amounts are taken relative to a
 * reading made just before the action, so they don't depend on the size of the full meter.
 */
#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

using Stamina = HeroFixture;

TEST_F(Stamina, SprintingSpendsItAndItComesBackAfterTheRefillDelay) {
    const float full = hero->stats.stamina.Current;
    ASSERT_GT(full, 50.0f);
    Stick(0, 1);
    Hold(InputType::Sprint);
    // A step is 0.02 s, so 100 of them drain 0.8.
    Steps(100);   // 2 s at 0.4 per second
    EXPECT_NEAR(hero->stats.stamina.Current, full - 0.4f * 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(hero->StaminaRefillDelay, Player::StaminaRefillDelayTimeout);
    const float spent = hero->stats.stamina.Current;
    ReleaseAll();
    // 50 steps are 1 s, short of the delay; the 100 after them bring the rest to 3 s, leaving
    // about 1.5 s of refill to measure.
    Steps(50);    // within the 1.5 s delay: nothing comes back
    EXPECT_NEAR(hero->stats.stamina.Current, spent, 0.01f);
    Steps(100);
    EXPECT_GT(hero->stats.stamina.Current, spent);
}

TEST_F(Stamina, ASprintNeedsAtLeastItsCostInTheMeter) {
    struct Case { float stamina; bool sprints; } cases[] = {{0.4f, true}, {0.39f, false}};
    for (const Case& c : cases) {
        ReleaseAll();
        Steps(2);
        hero->stats.stamina.Current = c.stamina;
        // ProceedStamina rewrites the inputs in place, so each case starts from a fresh set;
        // otherwise the forward input of 1 forced by the first case would leak into the second.
        hero->inputs = Player::Inputs{};
        hero->inputs.sprint = true;
        hero->inputs.moveInput = Vector2(0, 0.3f);
        hero->ProceedStamina();
        EXPECT_EQ(hero->inputs.sprint, c.sprints) << c.stamina;
        // A sprint runs straight ahead at full input; a refused one keeps the stick.
        EXPECT_FLOAT_EQ(hero->inputs.moveInput.y, c.sprints ? 1.0f : 0.3f);
    }
}

TEST_F(Stamina, LowStaminaAsksForTheRewardedStaminaHelp) {
    auto* help = GameObject::Create("Help")->AddComponent<HelpfullAdsManager>();
    // One point short of a jump is enough to count as low.
    hero->stats.stamina.Current = hero->StaminaPerJump - 1.0f;
    Steps(1);
    EXPECT_EQ(help->LastOffered(), HelpfullAdsType::Stamina);
    EXPECT_GE(help->OfferCount(), 1);
}

TEST_F(Stamina, EveryJumpTakesItsCostOnceAndTheEighthLogs) {
    const float full = hero->stats.stamina.Current;
    for (int i = 0; i < 8; ++i) hero->ChangeStaminaForJump();
    EXPECT_NEAR(hero->stats.stamina.Current, full - 8 * hero->StaminaPerJump, 0.01f);
    EXPECT_TRUE(log.Contains("---------testjump--------"));
    // Initialised again (after a hero switch), the hook is still subscribed once.
    hero->Initialization(true);
    const float before = hero->stats.stamina.Current;
    // The event is fired rather than the method called, because a second subscription would show
    // here as twice the cost.
    moves->JumpEvent.Invoke();
    EXPECT_NEAR(before - hero->stats.stamina.Current, hero->StaminaPerJump, 0.01f);
}

} // namespace
} // namespace game::testing
