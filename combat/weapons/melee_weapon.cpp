#include "combat/weapons/melee_weapon.h"

namespace game {

void MeleeWeapon::Start() {
    Weapon::Start();
    Archetype = WeaponArchetype::Melee;
}
void MeleeWeapon::Init() { Weapon::Init(); }
void MeleeWeapon::DeInit() {}
MeleeAttackState MeleeWeapon::GetMeleeAttackState() { return MeleeAttackState::None; }
void MeleeWeapon::MeleeAttack(int) {}
void MeleeWeapon::UpdateStats(Player*) {}
void MeleeWeapon::UpdateDelay(float) {}
void MeleeWeapon::InitUpgrades() {}
void MeleeWeapon::HitAlarm() {}
void MeleeWeapon::DamageTriggerActivator(bool) {}
void MeleeWeapon::SetDamage(float damage) { Damage = damage; }
Routine MeleeWeapon::TriggerController(Ref<MeleeDamageTrigger>, float, bool) { co_return; }

} // namespace game
