#pragma once
// The hero's reserve of one ammunition item; its count is saved as the shop's bought-item value
// of the item.
#include "combat/weapons/weapon_enums.h"
#include "core/game.h"

namespace game {

class GameItemAmmo;

class JointAmmoContainer : public Behaviour {
    COMPONENT(JointAmmoContainer)
public:
    Ref<game::GameItemAmmo> GameItemAmmo;
    int ammoCount = 0;

    virtual int GetAmmoCount() const { return ammoCount; }
    int AmmoCount() const { return GetAmmoCount(); }
    void set_AmmoCount(int value) { ammoCount = value; }

    // The item's ammunition type; None without an item.
    AmmoTypes Type() const;
    // The item's stack; 0 without an item.
    int PerStackAmount() const;

    // Re-reads the saved count (and refreshes the HUD when the hero's weapon draws on this).
    void UpdateAmmo();
    // Writes the count as the item's bought-item value.
    void SaveAmmo();
};

} // namespace game
