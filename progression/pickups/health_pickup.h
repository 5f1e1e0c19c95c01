#pragma once
// A health pack: a share of the hero's maximum health, taken only while the hero is hurt (at
// full health it stays in the world).
#include <map>

#include "progression/pickups/pick_up.h"
#include "progression/pickups/pick_up_manager.h"

namespace game {

class HealthPickup : public PickUp {
    COMPONENT(HealthPickup)
public:
    PickUpManager::HealthPackType HealthPackType = PickUpManager::HealthPackType::Small;

    // The share of the maximum health each size gives.
    static const std::map<PickUpManager::HealthPackType, float>& healthPacksValue();

    void TakePickUp() override;
};

} // namespace game
