/*
 * Puts a spin-up before the normal ranged attack states: queries speed the barrel up, and the base
 * class answers only above RotateToShooting.
 */
#include "combat/weapons/minigun_ranged_weapon.h"

namespace game {

RangedAttackState MinigunRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Time::time;
    if (currentRotateSpeed <= RotateToShooting) {
        // Spinning up: every query also restarts the cooldown.
        currentRotateSpeed += Time::deltaTime * CrankingCounter;
        lastAttackTime = Time::time;
        return RangedAttackState::Idle;
    }
    return RangedWeapon::GetRangedAttackState();
}

void MinigunRangedWeapon::FixedUpdate() {
    if (currentRotateSpeed <= 0.0f) return;
    if (GameObject* barrel = RotatedObject.get()) {
        Transform* t = barrel->transform();
        if (RotationAxisY) t->Rotate(RotationAxisY->up(), currentRotateSpeed, Space::World);
        else t->Rotate(Vector3::right, currentRotateSpeed, Space::Self);
    }
    // Shots and spin-up queries both refresh lastAttackTime, so the barrel slows only after a
    // pause: with an AttackDelay of 0.1, after 1.1 s.
    if (Time::time - lastAttackTime > AttackDelay + 1.0f) currentRotateSpeed -= Time::fixedDeltaTime * CrankingCounter;
}

void MinigunRangedWeapon::DeInit() {
    RangedWeapon::DeInit();
    currentRotateSpeed = 0.0f;
}

} // namespace game
