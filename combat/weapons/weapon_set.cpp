/*
 * Answers questions about the loadout by scanning its slots in index order, so the lowest match
 * wins. Lookups by index pass through Contains, which turns a bad index into null.
 */
#include "combat/weapons/weapon_set.h"

#include "combat/weapons/weapon.h"
#include "ui/shop/shop_manager.h"

namespace game {

bool WeaponSlot::Available() const { return !BuyToUnlock || ShopManager::BoughtAlredy(BuyToUnlock.get()); }

bool WeaponSet::SlotIsEmpty(int index) const { return WeaponInSlot(index) == nullptr; }

Weapon* WeaponSet::WeaponInSlot(int index) const {
    return Contains(index) ? Slots[static_cast<size_t>(index)].WeaponPrefab.get() : nullptr;
}

int WeaponSet::FirstSlotOfType(WeaponSlotTypes type) const {
    for (int i = 0; i < Count(); ++i)
        if (Slots[static_cast<size_t>(i)].WeaponSlotType == type) return i;
    return -1;
}

// A miss gives -1, which Slot turns into null.
WeaponSlot* WeaponSet::GetFirstSlotOfType(WeaponSlotTypes type) { return Slot(FirstSlotOfType(type)); }

WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes type) {
    for (WeaponSlot& slot : Slots)
        if (slot.WeaponSlotType == type && !slot.WeaponPrefab) return &slot;
    return nullptr;
}

int WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes type) const {
    for (int i = 0; i < Count(); ++i) {
        const WeaponSlot& slot = Slots[static_cast<size_t>(i)];
        // Unlike GetEmptySlotOfType, this takes Universal slots too and skips locked ones: with an
        // empty Universal slot at 1 and an empty Main slot at 2, asking for Main gives 1.
        if ((slot.WeaponSlotType == type || slot.WeaponSlotType == WeaponSlotTypes::Universal) && slot.Available() &&
            !slot.WeaponPrefab)
            return i;
    }
    return -1;
}

} // namespace game
