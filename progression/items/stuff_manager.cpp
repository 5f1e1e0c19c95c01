#include "progression/items/stuff_manager.h"

#include <map>
#include <string>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/ammo/ammo_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "progression/items/game_item_ammo.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/items_manager.h"
#include "ui/shop/loadout.h"
#include "ui/shop/player_store_profile.h"

namespace game {

StuffManager* StuffManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<StuffManager>();
    return instance_.get();
}

void StuffManager::Awake() { instance_ = this; }

void StuffManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void StuffManager::Init() {
    instance_ = this;
    PlayerStoreProfile::LoadLoadout();
    EquipAll();
}

void StuffManager::EquipAll() {
    if (!HeroWeaponController()) {
        Debug::LogWarning("StuffManager: no hero's weapon holder; the saved weapons are not equipped");
        return;
    }
    ItemsManager* items = ItemsManager::Instance();
    // Over a copy: equipping writes the loadout's entries.
    const std::map<std::string, int> weapons = PlayerStoreProfile::CurrentLoadout().Weapons;
    for (const auto& [key, id] : weapons) {
        if (id == 0) continue;   // an empty slot
        auto* weapon = dynamic_cast<GameItemWeapon*>(items ? items->GetItem(id) : nullptr);
        if (!weapon) {
            Debug::LogWarning("StuffManager: the loadout's " + key + " holds " + std::to_string(id) +
                              ", which is no weapon of the catalogue; passed over");
            continue;
        }
        EquipWeapon(weapon, Loadout::WeaponSlotFromKey(key), true);
    }
}

WeaponController* StuffManager::HeroWeaponController() {
    PlayerManager* players = PlayerManager::Instance();
    if (!players) return nullptr;
    if (players->DefaultWeaponController) return players->DefaultWeaponController.get();
    return players->WeaponController.get();
}

// ---------------------------------------------------------------- equipping

void StuffManager::EquipItem(GameItem* item, bool equipOnly) {
    if (!item) return;
    if (dynamic_cast<GameItemWeapon*>(item)) {
        Debug::Log("StuffManager: Weapon");
        ProceedWeapon(item, equipOnly);
    } else if (dynamic_cast<GameItemAmmo*>(item)) {
        Debug::Log("StuffManager: PatronContainer");
        ProceedPatronContainer(item);
    } else {
        Debug::LogError("Unknown item type");
    }
    PlayerManager* players = PlayerManager::Instance();
    if (Player* hero = players ? players->Player.get() : nullptr) hero->UpdateStats(false);
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::ProceedWeapon(GameItem* item, bool equipOnly) {
    auto* weaponItem = dynamic_cast<GameItemWeapon*>(item);
    if (!weaponItem) {
        Debug::LogWarning("Trying to proceed unknown item as weapon.");
        return;
    }
    std::string key;
    if (AlredyEquiped(item, key)) {
        Debug::Log("ProceedWeapon111");
        if (!equipOnly) UnequipWeapon(key);
        return;
    }
    // There is no shop panel open during play: a weapon that fits goes straight into its slot.
    if (!CanEquipInstantly(item, false)) return;
    Debug::Log("ProceedWeapon2222");
    WeaponController* holder = HeroWeaponController();
    if (!holder || !weaponItem->Weapon) return;
    const int slot = holder->WeaponSet.GetEmptySlotOfTypeInt(WeaponController::GetTargetSlot(weaponItem->Weapon.get()));
    if (slot == -1) return;
    holder->EquipWeapon(weaponItem, slot, false);
}

void StuffManager::ProceedPatronContainer(GameItem* item) {
    auto* ammoItem = dynamic_cast<GameItemAmmo*>(item);
    if (!ammoItem) {
        Debug::LogWarning("Trying to proceed unknown item as ammo.");
        return;
    }
    if (AmmoManager* ammo = AmmoManager::Instance()) ammo->UpdateAmmo(ammoItem->AmmoType);
}

bool StuffManager::CanEquipInstantly(const GameItem* item, bool onBuy) {
    const auto* weaponItem = dynamic_cast<const GameItemWeapon*>(item);
    if (!weaponItem) return false;
    if (onBuy) return true;
    WeaponController* holder = HeroWeaponController();
    if (!holder || !weaponItem->Weapon) return false;
    return holder->WeaponSet.GetEmptySlotOfTypeInt(WeaponController::GetTargetSlot(weaponItem->Weapon.get())) != -1;
}

bool StuffManager::AlredyEquiped(const GameItem* item) {
    std::string key;
    return AlredyEquiped(item, key);
}

bool StuffManager::AlredyEquiped(const GameItem* item, std::string& key) {
    key.clear();
    if (!item) return false;
    for (const auto& [slotKey, id] : PlayerStoreProfile::CurrentLoadout().Weapons) {
        if (id == item->ID) {
            key = slotKey;
            return true;
        }
    }
    for (const auto& [slotKey, id] : PlayerStoreProfile::CurrentLoadout().Skin) {
        if (id == item->ID) {
            key = slotKey;
            return true;
        }
    }
    return false;
}

void StuffManager::EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool equipOnly) {
    if (!weaponItem) return;
    WeaponController* holder = HeroWeaponController();
    if (!holder) return;
    if (!equipOnly) {
        std::string key;
        if (AlredyEquiped(weaponItem, key)) {
            const int current = Loadout::WeaponSlotFromKey(key);
            holder->UnEquipWeapon(current);
            // A second press on the slot that holds it only empties that slot.
            if (current == slotIndex) return;
        }
    }
    holder->EquipWeapon(weaponItem, slotIndex, false);
    if (equipOnly) return;
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::UnequipWeapon(const std::string& slotKey) {
    if (WeaponController* holder = HeroWeaponController()) holder->UnEquipWeapon(Loadout::WeaponSlotFromKey(slotKey));
    PlayerStoreProfile::SaveLoadout();
}

bool StuffManager::WeaponSlotIsEmpty(int slotIndex) {
    WeaponController* holder = HeroWeaponController();
    return !holder || holder->WeaponSet.WeaponInSlot(slotIndex) == nullptr;
}

} // namespace game
