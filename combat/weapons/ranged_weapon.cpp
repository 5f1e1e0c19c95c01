#include "combat/weapons/ranged_weapon.h"

#include "combat/ammo/joint_ammo_container.h"

namespace game {

void RangedWeapon::Start() {
    Weapon::Start();
    Archetype = WeaponArchetype::Ranged;
}
void RangedWeapon::Update() {}
void RangedWeapon::Init() { Weapon::Init(); }
void RangedWeapon::DeInit() {}
void RangedWeapon::Attack(HitEntity*) {}
void RangedWeapon::Attack(HitEntity*, const Vector3&) {}
void RangedWeapon::Attack(HitEntity*, HitEntity*) {}
int RangedWeapon::AmmoInCartridgeCount() const { return ammoInCartridgeCount; }
void RangedWeapon::set_AmmoInCartridgeCount(int value) { ammoInCartridgeCount = value; }
int RangedWeapon::ReserveCount() const { return AmmoContainer ? AmmoContainer->GetAmmoCount() : AmmoOutOfCartridgeCount; }
int RangedWeapon::AmmoCount() const { return ReserveCount() + ammoInCartridgeCount; }
std::string RangedWeapon::AmmoCountText() const {
    if (!IsFiniteAmmo) return std::to_string(AmmoInCartridgeCount());
    return std::to_string(AmmoInCartridgeCount()) + " / " + std::to_string(ReserveCount());
}
RangedAttackState RangedWeapon::GetRangedAttackState() { return RangedAttackState::Idle; }
void RangedWeapon::ChangeAmmo(int) {}
Vector3 RangedWeapon::GetScatterVector() { return Vector3(); }
void RangedWeapon::RechargeCall() {}
float RangedWeapon::GetRechargeStatus() const { return RechargeDelay > 0 ? (Time::time - rechargeStartTime) / RechargeDelay : 1.0f; }
void RangedWeapon::RechargeFinish() {}
void RangedWeapon::Discharge() {}
void RangedWeapon::SetPlayerStats(bool) {}

} // namespace game
