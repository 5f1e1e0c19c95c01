#include "combat/weapons/minigun_ranged_weapon.h"

namespace game {

void MinigunRangedWeapon::FixedUpdate() {}
void MinigunRangedWeapon::DeInit() {
    RangedWeapon::DeInit();
    currentRotateSpeed = 0.0f;
}
RangedAttackState MinigunRangedWeapon::GetRangedAttackState() { return RangedWeapon::GetRangedAttackState(); }

} // namespace game
