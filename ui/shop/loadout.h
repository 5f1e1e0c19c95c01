#pragma once
// The saved record of what the hero carries and wears. Here: the weapon in each weapon slot
// and the item in each skin slot, by slot key, and the equipped abilities.
#include <map>
#include <string>

#include "platform/reflect/array.h"

namespace game {

class Loadout {
public:
    std::map<std::string, int> Weapons;   // "WeaponSlot" + index -> item ID, 0 for an empty slot
    std::map<std::string, int> Skin;      // skin-slot key -> item ID
    platform::Array<int> ActiveSuperpowers = platform::Array<int>(3, 0);   // ability item IDs, 0 for empty
    platform::Array<int> PasiveSuperpowers = platform::Array<int>(5, 0);

    static constexpr const char* WeaponSlotPrefix = "WeaponSlot";

    static std::string KeyFromWeaponSlot(int slotIndex) { return WeaponSlotPrefix + std::to_string(slotIndex); }
    // The slot index of a key made by KeyFromWeaponSlot; -1 for any other text.
    static int WeaponSlotFromKey(const std::string& key);

    // The saved-value type name of the record.
    static void RegisterType();
};

} // namespace game
