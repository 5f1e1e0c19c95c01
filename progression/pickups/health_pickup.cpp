/*
 * Heals a hurt hero by a fixed share of maximum health that depends on the pack's size. Each early
 * return skips the base call, so the pack is neither recorded as taken nor returned.
 */
#include "progression/pickups/health_pickup.h"

#include <cmath>
#include <string>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"

namespace game {

const std::map<PickUpManager::HealthPackType, float>& HealthPickup::healthPacksValue() {
    static const std::map<PickUpManager::HealthPackType, float> values = {
        {PickUpManager::HealthPackType::Small, 0.2f},
        {PickUpManager::HealthPackType::Medium, 0.4f},
        {PickUpManager::HealthPackType::Large, 0.8f},
    };
    return values;
}

void HealthPickup::TakePickUp() {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    if (!hero || hero->Health.Current >= hero->Health.Max) return;   // stays in the world
    const auto it = healthPacksValue().find(HealthPackType);
    // The Random type has no entry in the table, so a pack left at it ends here.
    if (it == healthPacksValue().end()) {
        Debug::LogWarning("HealthPickup: a health pack of type " + std::to_string(static_cast<int>(HealthPackType)) +
                          " gives nothing");
        return;
    }
    const float fraction = it->second;
    // The small addition keeps a float product just under a whole number, such as 39.99999, from
    // showing as 39.
    PostMessage(MessageType::HealthPack, std::to_string(static_cast<int>(std::trunc(fraction * 100.0f + 1e-4f))));
    // Fractions of a point are dropped: a small pack with a maximum of 99 gives 19, not 19.8.
    hero->AddHealth(std::trunc(fraction * hero->Health.Max));
    PickUp::TakePickUp();
}

} // namespace game
