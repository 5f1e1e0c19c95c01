#pragma once
// A ranged weapon whose barrel must spin up before the first shot and winds down after the
// last one.
#include "combat/weapons/ranged_weapon.h"

namespace game {

class MinigunRangedWeapon : public RangedWeapon {
    COMPONENT(MinigunRangedWeapon)
public:
    Ref<GameObject> RotatedObject;
    Ref<Transform> RotationAxisY;
    float RotateToShooting = 10.0f;
    float CrankingCounter = 1.0f;
    float currentRotateSpeed = 0.0f;

    void FixedUpdate() override;
    void DeInit() override;
    RangedAttackState GetRangedAttackState() override;
};

} // namespace game
