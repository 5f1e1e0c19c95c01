#pragma once
// The saved record of what the hero carries and wears. Here: the weapon in each weapon slot
// and the item in each skin slot, by slot key.
#include <map>
#include <string>

namespace game {

class Loadout {
public:
    std::map<std::string, int> Weapons;   // "WeaponSlot" + index -> item ID, 0 for an empty slot
    std::map<std::string, int> Skin;      // skin-slot key -> item ID

    static constexpr const char* WeaponSlotPrefix = "WeaponSlot";

    static std::string KeyFromWeaponSlot(int slotIndex) { return WeaponSlotPrefix + std::to_string(slotIndex); }
    // The slot index of a key made by KeyFromWeaponSlot; -1 for any other text.
    static int WeaponSlotFromKey(const std::string& key);

    // The saved-value type name of the record.
    static void RegisterType();
};

} // namespace game
