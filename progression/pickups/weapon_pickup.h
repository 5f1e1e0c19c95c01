#pragma once
// A weapon on the ground: the hero gets its catalogue item (or, owning it already, one more
// pack of its ammunition), and the item is equipped.
#include "progression/pickups/pick_up.h"

namespace game {

class GameItemWeapon;

class WeaponPickup : public PickUp {
    COMPONENT(WeaponPickup)
public:
    int GameItemWeaponId = 0;
    Ref<GameItemWeapon> WeaponItem;   // looked up by GameItemWeaponId when taken

    void TakePickUp() override;
};

} // namespace game
