#pragma once
// The hero's loadout slots: each slot holds the template equipped in it and the pooled copy
// parked on a placeholder of the hero's body.
#include <vector>

#include "combat/weapons/weapon_enums.h"
#include "core/game.h"
#include "progression/items/game_item.h"

namespace game {

class Weapon;

class WeaponSlot {
public:
    WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
    Ref<Weapon> WeaponPrefab;          // the template equipped here; none when empty
    Ref<Weapon> WeaponInstance;        // the pooled copy parked on the placeholder
    Ref<GameObject> Placeholder;       // the object on the hero's body carrying the copy
    Ref<GameItem> BuyToUnlock;         // must be bought before the slot is usable; none when free

    // Free, or its unlocking item is bought.
    bool Available() const;
};

class WeaponSet {
public:
    std::vector<WeaponSlot> Slots;     // index = slot index
    bool Locked = false;

    int Count() const { return static_cast<int>(Slots.size()); }
    // Holds the slot index (not negative, below the count).
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    WeaponSlot* Slot(int index) { return Contains(index) ? &Slots[static_cast<size_t>(index)] : nullptr; }

    // No template in the slot (also for an index outside the slots).
    bool SlotIsEmpty(int index) const;
    // The slot's template; none for an index outside the slots.
    Weapon* WeaponInSlot(int index) const;
    // The first slot of that type: its index or -1, the slot or none.
    int FirstSlotOfType(WeaponSlotTypes type) const;
    WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes type);
    // The first slot of exactly that type with no template, or none.
    WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes type);
    // The lowest index of that type or Universal that is available and empty; -1 when none.
    int GetEmptySlotOfTypeInt(WeaponSlotTypes type) const;
};

} // namespace game
