#pragma once
// A ranged weapon whose shots the hero pays from its stamina; it never reloads.
#include "combat/weapons/ranged_weapon.h"

namespace game {

class EnergyAmmoRangedWeapon : public RangedWeapon {
    COMPONENT(EnergyAmmoRangedWeapon)
public:
    float EnergyPerShot = 1.0f;

    void DeInit() override;
    int AmmoInCartridgeCount() const override;
    void set_AmmoInCartridgeCount(int value) override;
    int AmmoCount() const override;
    std::string AmmoCountText() const override;
    RangedAttackState GetRangedAttackState() override;
    void ChangeAmmo(int amount) override;
};

} // namespace game
