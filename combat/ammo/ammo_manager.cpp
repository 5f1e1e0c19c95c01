/*
 * Keeps the hero's ammo reserves, one JointAmmoContainer child per ammo type. Lookups and
 * additions call Init first, so they work before any explicit setup. AddAmmo only tops up a
 * container that exists, while AddContainer can create one for a new item. Additions to an
 * existing reserve are clamped and then saved.
 */
#include "combat/ammo/ammo_manager.h"

#include <climits>

#include "character/hero/player_manager.h"
#include "combat/ammo/joint_ammo_container.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "progression/items/game_item_ammo.h"

namespace game {

namespace {

WeaponController* HeroHolder() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->WeaponController.get() : nullptr;
}

// Adds in 64 bits so the sum cannot overflow, then limits it to 0 through INT_MAX: 2147483640 plus
// 30 gives 2147483647, and 10 plus -25 gives 0.
int AddClamped(int count, int amount) {
    const long long sum = static_cast<long long>(count) + amount;
    return sum > INT_MAX ? INT_MAX : (sum < 0 ? 0 : static_cast<int>(sum));
}

} // namespace

AmmoManager* AmmoManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<AmmoManager>();
    return instance_.get();
}

void AmmoManager::Awake() {
    if (!instance_) instance_ = this;
}

void AmmoManager::OnDestroy() {
    // Only the registered manager clears the pointer, so destroying a duplicate leaves it intact.
    if (instance_.get() == this) instance_ = nullptr;
}

void AmmoManager::Init() {
    if (inited) return;
    // Set before the loop, so a call back into the manager from UpdateAmmo would not collect the
    // containers twice.
    inited = true;
    for (JointAmmoContainer* container : GetComponentsInChildren<JointAmmoContainer>(true)) {
        ammoContainers.emplace_back(container);
        container->UpdateAmmo();
    }
}

JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes type) {
    Init();
    for (const Ref<JointAmmoContainer>& container : ammoContainers)
        if (container && container->Type() == type) return container.get();
    return nullptr;
}

void AmmoManager::AddAmmo(AmmoTypes type) {
    Init();
    if (type == AmmoTypes::None) return;
    WeaponController* holder = HeroHolder();
    auto* ranged = holder ? dynamic_cast<RangedWeapon*>(holder->CurrentWeapon()) : nullptr;
    const bool typeInHand = ranged && ranged->AmmoType == type;
    if (JointAmmoContainer* container = GetContainer(type)) {
        container->set_AmmoCount(AddClamped(container->ammoCount, container->PerStackAmount()));
        container->SaveAmmo();   // a reserve is saved when it changes
        if (typeInHand) holder->UpdateAmmoText(ranged);
    } else if (typeInHand) {
        // Without a container the reserve does not change; only the text of the weapon in hand is
        // refreshed.
        holder->UpdateAmmoText();
    }
}

void AmmoManager::UpdateAmmo(AmmoTypes type) {
    if (JointAmmoContainer* container = GetContainer(type)) container->UpdateAmmo();
}

void AmmoManager::AddContainer(GameItemAmmo* item) {
    Init();
    if (!item) return;
    for (const Ref<JointAmmoContainer>& container : ammoContainers) {
        // Matches by item ID, not by ammo type as GetContainer does.
        if (container && container->GameItemAmmo && container->GameItemAmmo->ID == item->ID) {
            container->set_AmmoCount(AddClamped(container->ammoCount, item->ShopVariables.PerStackAmount));
            container->SaveAmmo();
            return;
        }
    }
    CreateContainer(item);
}

void AmmoManager::CreateContainer(GameItemAmmo* item) {
    Init();
    // GetContainer returns the first match, so a second container of the same type would never be
    // reached through it.
    if (!item || GetContainer(item->AmmoType)) return;
    GameObject* holder = GameObject::Create(std::string(game::ToString(item->AmmoType)), transform());
    auto* container = holder->AddComponent<JointAmmoContainer>();
    container->GameItemAmmo = item;
    container->set_AmmoCount(item->ShopVariables.PerStackAmount);
    ammoContainers.emplace_back(container);
}

} // namespace game
