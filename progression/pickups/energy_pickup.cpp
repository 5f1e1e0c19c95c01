/*
 * Posts the energy amount, passes it to the hero's stamina and lets the base finish the taking.
 */
#include "progression/pickups/energy_pickup.h"

#include <cmath>
#include <string>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"

namespace game {

void EnergyPickup::TakePickUp() {
    // Rounded to the nearest whole number for display only: 35.5 reads 36, while the stamina call
    // gets the exact value.
    PostMessage(MessageType::Enegry, std::to_string(static_cast<int>(std::lround(enegryCountInPickUp))));
    PlayerManager* players = PlayerManager::Instance();
    if (Player* hero = players ? players->Player.get() : nullptr) {
        hero->stats.stamina.SetAmount(enegryCountInPickUp);
    } else {
        Debug::LogWarning("EnergyPickup: no hero; the stamina is not added");
    }
    PickUp::TakePickUp();
}

} // namespace game
