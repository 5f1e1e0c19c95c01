#include "combat/weapons/energy_ammo_ranged_weapon.h"

namespace game {

void EnergyAmmoRangedWeapon::DeInit() { Damage = originDamage; }
int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const { return ammoInCartridgeCount; }
void EnergyAmmoRangedWeapon::set_AmmoInCartridgeCount(int value) { ammoInCartridgeCount = value; }
int EnergyAmmoRangedWeapon::AmmoCount() const { return AmmoInCartridgeCount(); }
std::string EnergyAmmoRangedWeapon::AmmoCountText() const { return std::to_string(AmmoInCartridgeCount()); }
RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() { return RangedAttackState::Idle; }
void EnergyAmmoRangedWeapon::ChangeAmmo(int) {}

} // namespace game
