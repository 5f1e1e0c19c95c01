#pragma once
// The hero's eye beams: a ranged weapon with a second muzzle (the shot effects draw its beam).
#include "combat/weapons/ranged_weapon.h"

namespace game {

class FireEyes : public RangedWeapon {
    COMPONENT(FireEyes)
public:
    Ref<Transform> SecondMuzzle;
};

} // namespace game
