#pragma once
// One ammunition pack of its type into the hero's reserves.
#include "combat/weapons/weapon_enums.h"
#include "progression/pickups/pick_up.h"

namespace game {

class BulletsPickup : public PickUp {
    COMPONENT(BulletsPickup)
public:
    AmmoTypes BulletType = AmmoTypes::None;

    void TakePickUp() override;
};

} // namespace game
