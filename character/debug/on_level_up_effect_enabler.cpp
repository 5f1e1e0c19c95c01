/*
 * Keeps an effect object hidden until the level manager reports a level-up, then switches it on.
 * Awake subscribes and OnDestroy ends the subscription through the stored token.
 */
#include "character/debug/on_level_up_effect_enabler.h"

#include "character/vehicles/player_interactions_manager.h"
#include "progression/stats/level_manager.h"

namespace game {

void OnLevelUpEffectEnabler::Awake() {
    if (GameObject* effect = Effect.get()) effect->SetActive(false);
    if (LevelManager* levels = LevelManager::Instance())
        token_ = levels->OnLevelUpAction.Subscribe(this, &OnLevelUpEffectEnabler::Activate);
    else
        Debug::LogWarning("OnLevelUpEffectEnabler: no level manager; the level-up effect never shows");
}

void OnLevelUpEffectEnabler::OnDestroy() {
    // A zero token means Awake found no level manager, so there is nothing to undo.
    if (!token_) return;
    if (LevelManager* levels = LevelManager::Instance()) levels->OnLevelUpAction.Unsubscribe(token_);
    token_ = 0;
}

void OnLevelUpEffectEnabler::Activate() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // A level-up in a vehicle is dropped, not shown later.
    if (interactions && interactions->inVehicle) return;
    if (GameObject* effect = Effect.get()) effect->SetActive(true);
}

} // namespace game
