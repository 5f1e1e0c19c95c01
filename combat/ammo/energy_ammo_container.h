#pragma once
// A reserve that, for the hero, is its stamina meter.
#include "combat/ammo/joint_ammo_container.h"

namespace game {

class CharacterStat;

class EnergyAmmoContainer : public JointAmmoContainer {
    COMPONENT(EnergyAmmoContainer)
public:
    bool IsPlayer = false;
    CharacterStat* stamina = nullptr;   // the hero's meter, which the hero outlives this with

    void Awake() override;
    int GetAmmoCount() const override;
};

} // namespace game
