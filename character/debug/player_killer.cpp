/*
 * Kills the current hero on a key press or through the method registered by name; both ways end in
 * KillPlayer.
 */
#include "character/debug/player_killer.h"

#if CITY_DEV_BUILD
#include "character/damage/hit_entity.h"
#include "character/hero/player_manager.h"

namespace game {

METHODS(PlayerKiller, {"KillPlayer", &PlayerKiller::KillPlayer});

void PlayerKiller::Awake() {
    if (GameObject* button = KillButton.get()) button->SetActive(Debug::isDebugBuild);
}

void PlayerKiller::Update() {
    if (Input::GetKeyDown(KillKey)) KillPlayer();
}

void PlayerKiller::KillPlayer() {
    PlayerManager* players = PlayerManager::Instance();
    // The hero is looked up at each kill, so a hero replaced during play is still found.
    HitEntity* hero = players ? players->PlayerAsTarget() : nullptr;
    if (!hero) {
        Debug::LogWarning("PlayerKiller: there is no hero to kill");
        return;
    }
    hero->Die();
}

} // namespace game
#endif
