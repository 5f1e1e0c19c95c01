#pragma once
// The attack the hero's holder recorded, performed on the animation's cue.
#include "combat/weapons/weapon_enums.h"
#include "core/game.h"

namespace game {

class HitEntity;

struct AttackTargetParameters {
    game::AttackMethod AttackMethod = game::AttackMethod::None;
    Ref<HitEntity> Victim;
    Vector3 Direction;
};

} // namespace game
