/*
 * Checks an effect that appears on the level-up event but not while the hero is in a vehicle. The
 * enabler hides it on waking, and the vehicle flag counts as it stands when the event fires.
 */
#include "character/debug/on_level_up_effect_enabler.h"

#include <gtest/gtest.h>

#include "character/vehicles/player_interactions_manager.h"
#include "progression/stats/level_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class LevelUpEffectTest : public fixtures::EngineTest {};

TEST_F(LevelUpEffectTest, ShowsOnLevelUpUnlessInAVehicleAndLetsGoWhenDestroyed) {
    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    auto* interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    GameObject* effect = GameObject::Create("LevelUpEffect");
    GameObject* holder = GameObject::Create("Enabler");
    holder->SetActive(false);
    auto* enabler = holder->AddComponent<OnLevelUpEffectEnabler>();
    enabler->Effect = effect;
    holder->SetActive(true);
    EXPECT_FALSE(effect->activeSelf()) << "hidden when it wakes";

    interactions->inVehicle = true;
    levels->OnLevelUpAction.Invoke();
    EXPECT_FALSE(effect->activeSelf());
    interactions->inVehicle = false;
    levels->OnLevelUpAction.Invoke();
    EXPECT_TRUE(effect->activeSelf());

    // The last level-up left the effect on, so it is hidden by hand to make a leftover listener
    // visible. DestroyImmediate is needed because no frame passes before the next event.
    effect->SetActive(false);
    Object::DestroyImmediate(holder);
    levels->OnLevelUpAction.Invoke();
    EXPECT_FALSE(effect->activeSelf()) << "no listener left behind";
}

} // namespace
} // namespace game
