#pragma once
// The per-step attack decision of a person: what the weapon in hand may do this step.
#include "combat/weapons/weapon_enums.h"

namespace game {

// The swing a melee attack plays (the animator's integer "Melee"), or no attack.
enum class MeleeAttackState {
    None = -2,
    Idle = -1,
    PunchLeft1 = 0,
    PunchLeft2 = 1,
    PunchLeft3 = 2,
    PunchRight1 = 3,
    PunchRight2 = 4,
    PunchRight3 = 5,
    PunchRight4 = 6,
    StabRight1 = 20,
    StabRight2 = 21,
    StabRight3 = 22,
    DoubleArmHit1 = 30,
    DoubleArmHit2 = 31,
    DoubleArmHit3 = 32,
    BattleAxeHit1 = 40,
    BattleAxeHit2 = 41,
    LowKickLeft1 = 100,
    LowKickRight1 = 101,
    HighKickLeft1 = 102,
    HighKickRight1 = 103,
    HighKickRight2 = 104,
    HighKick360Right1 = 105,
    GroundSmash = 125,
};

// What a ranged weapon's attack input may do this step.
enum class RangedAttackState { None = -1, Idle = 0, Shoot = 1, Recharge = 2, ShootInFriendly = 3 };

// One person's attack decision, reused and overwritten every step.
struct AttackState {
    game::MeleeAttackState MeleeAttackState = game::MeleeAttackState::None;
    game::RangedAttackState RangedAttackState = game::RangedAttackState::None;
    game::RangedWeaponType RangedWeaponType = game::RangedWeaponType::None;
    game::MeleeWeaponType MeleeWeaponType = game::MeleeWeaponType::Hand;
    bool Aim = false;
    bool CanAttack = false;
};

} // namespace game
