#include "combat/weapons/weapon_controller.h"

#include "combat/weapons/melee_weapon.h"
#include "combat/weapons/ranged_weapon.h"

namespace game {

void WeaponController::OnDestroy() {}
void WeaponController::Initialization() { ActivateFists(); }
void WeaponController::Deinitialization() {
    if (Weapon* weapon = CurrentWeapon()) weapon->DeInit();
}
void WeaponController::OnExitToMenu() { Deinitialization(); }
void WeaponController::ActivateFists() {
    if (WeaponSet.Locked) return;
    DeInitWeapon(CurrentWeapon());
    if (WeaponSlot* fists = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None)) currentWeapon_ = fists->WeaponInstance;
    InitWeapon();
}
void WeaponController::ChooseSlot(int slotIndex) {
    if (WeaponSet.Locked || !WeaponSet.Contains(slotIndex)) return;
    DeInitWeapon(CurrentWeapon());
    currentWeapon_ = WeaponSet.Slot(slotIndex)->WeaponInstance;
    InitWeapon();
    currentSlotIndex = slotIndex;
}
void WeaponController::HideWeapon() {}
void WeaponController::ShowWeapon() {}
bool WeaponController::CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const {
    return weapon && weapon == CurrentWeapon();
}
bool WeaponController::WeaponSlotIsEmpty(int slotIndex) const { return WeaponSet.SlotIsEmpty(slotIndex); }
void WeaponController::CheckReloadOnWakeUp() {}
void WeaponController::InitWeapon() {
    Weapon* weapon = CurrentWeapon();
    if (!weapon) return;
    weapon->gameObject()->SetActive(true);
    weapon->Init();
}
void WeaponController::InitWeapon(int index) {
    DeInitWeapon(CurrentWeapon());
    currentWeapon_ = GetWeapon(index);
    InitWeapon();
}
void WeaponController::DeInitWeapon(Weapon* weapon) {
    if (!weapon) return;
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    weapon->gameObject()->SetActive(false);
}
void WeaponController::SwitchWeapon(bool) {}
Weapon* WeaponController::GetWeapon(int index) {
    if (Weapons.empty()) return nullptr;
    const int count = static_cast<int>(Weapons.size());
    currentWeaponIndex = ((index % count) + count) % count;
    return Weapons[static_cast<size_t>(currentWeaponIndex)].get();
}
Weapon* WeaponController::GetWeapon(const std::string& name) {
    for (const Ref<Weapon>& weapon : Weapons)
        if (weapon && weapon->gameObject()->name == name) return weapon.get();
    return Weapons.empty() ? nullptr : Weapons.front().get();
}
bool WeaponController::ActivateWeaponByType(WeaponArchetype) { return false; }
void WeaponController::AddWeaponInList(Weapon*) {}
void WeaponController::RemoveWeaponFromList(Weapon*) {}
void WeaponController::Attack() {
    if (CurrentWeapon()) attackTargetParameters.AttackMethod = AttackMethod::Attack;
}
void WeaponController::Attack(HitEntity* entity) {
    if (!CurrentWeapon()) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    (void)entity;
}
void WeaponController::Attack(const Vector3& direction) {
    if (!CurrentWeapon()) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
}
void WeaponController::AttackWithWeapon() {}
void WeaponController::MeleeWeaponAttack(int attackState) {
    if (auto* melee = dynamic_cast<MeleeWeapon*>(CurrentWeapon())) melee->MeleeAttack(attackState);
}
void WeaponController::PerformAttackEvent(Weapon*) {}
void WeaponController::InflictDamageEvent(Weapon*, HitEntity*, HitEntity*, Vector3, Vector3, float) {}
void WeaponController::AmmoChanged(Weapon*) {}
void WeaponController::RechargeStarted(Weapon*) {}
void WeaponController::MakeShotFlash(Transform*, ShotSFXType) {}
void WeaponController::MakeShotFireKick(float) {}
void WeaponController::UpdateAmmoText() {}
void WeaponController::UpdateAmmoText(RangedWeapon*) {}
WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon* weapon) {
    return weapon ? GetTargetSlot(weapon->Type) : WeaponSlotTypes::None;
}
WeaponSlotTypes WeaponController::GetTargetSlot(WeaponTypes type) {
    switch (type) {
    case WeaponTypes::None: return WeaponSlotTypes::None;
    case WeaponTypes::Melee: return WeaponSlotTypes::Melee;
    case WeaponTypes::Pistol:
    case WeaponTypes::SMG: return WeaponSlotTypes::Additional;
    case WeaponTypes::Rifle:
    case WeaponTypes::Shotgun: return WeaponSlotTypes::Main;
    case WeaponTypes::Heavy: return WeaponSlotTypes::Heavy;
    }
    return WeaponSlotTypes::Universal;
}
int WeaponController::EquipWeapon(GameItemWeapon*, int, bool) { return -1; }
void WeaponController::UnEquipWeapon(int) {}
void WeaponController::UpdateWeaponSlotPlaceholder(int) {}
void WeaponController::UpdatePlayerStats() {}
bool WeaponController::OwnerIsHero() const { return false; }
void WeaponController::SaveLoadout() {}

} // namespace game
