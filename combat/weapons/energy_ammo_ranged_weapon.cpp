/*
 * Turns the hero's stamina into a shot count and charges shots to it, while other owners read the
 * stored cartridge count.
 */
#include "combat/weapons/energy_ammo_ranged_weapon.h"

#include "character/hero/player.h"
#include "progression/stats/stats_manager.h"

namespace game {

namespace {

CharacterStat* HeroStamina() {
    StatsManager* stats = StatsManager::Instance();
    return stats ? &stats->stamina : nullptr;
}

} // namespace

void EnergyAmmoRangedWeapon::DeInit() {
    // The cartridge and the listeners stay: the energy comes back with the stamina.
    Damage = originDamage;
}

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const {
    // Stamina 7.5 at 2 per shot gives 3 shots, the rest being cut off. A cost of zero falls
    // through to the stored count, which avoids dividing by zero.
    if (EnergyPerShot > 0.0f && OwnerIsHero())
        if (CharacterStat* stamina = HeroStamina()) return static_cast<int>(stamina->Current / EnergyPerShot);
    return ammoInCartridgeCount;
}

void EnergyAmmoRangedWeapon::set_AmmoInCartridgeCount(int value) { ammoInCartridgeCount = value; }

int EnergyAmmoRangedWeapon::AmmoCount() const { return AmmoInCartridgeCount(); }

std::string EnergyAmmoRangedWeapon::AmmoCountText() const { return std::to_string(AmmoInCartridgeCount()); }

RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Time::time;
    if (FriendlyInLineOfFire(true)) return RangedAttackState::ShootInFriendly;
    if (Time::time - lastAttackTime < AttackDelay) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    // An empty weapon reports Idle rather than Recharge, since waiting for stamina is not a
    // reload.
    return AmmoInCartridgeCount() > 0 ? RangedAttackState::Shoot : RangedAttackState::Idle;
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int amount) {
    // Gains and ownerless weapons change the stored count. For a loss, the hero pays one
    // EnergyPerShot whatever the amount, and another owner pays nothing.
    if (amount >= 0 || !WeaponOwner()) {
        set_AmmoInCartridgeCount(AmmoInCartridgeCount() + amount);
    } else if (OwnerIsHero()) {
        if (CharacterStat* stamina = HeroStamina()) stamina->SetAmount(-EnergyPerShot);
    }
    AmmoChangedEvent.Invoke(this);
}

} // namespace game
