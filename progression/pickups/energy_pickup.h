#pragma once
// Energy: stamina for the hero, without the meter's blink.
#include "progression/pickups/pick_up.h"

namespace game {

class EnergyPickup : public PickUp {
    COMPONENT(EnergyPickup)
public:
    float enegryCountInPickUp = 35.0f;

    void TakePickUp() override;
};

} // namespace game
