#pragma once
// The saved record of what the hero wears and carries: the item in each skin slot, the weapon
// in each weapon slot, and the active and passive superpowers (ability item IDs). It is stored
// as one value ("Loadout"); 0 means an empty slot everywhere.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/array.h"
#include "progression/items/item_enums.h"

namespace game {

class Loadout {
public:
    static constexpr int ActiveSuperpowersCount = 3;
    static constexpr int PasiveSuperpowersCount = 5;

    std::map<std::string, int> Weapons;   // "WeaponSlot" + index -> item ID
    std::map<std::string, int> Skin;      // skin-slot key -> item ID
    platform::Array<int> ActiveSuperpowers = platform::Array<int>(ActiveSuperpowersCount, 0);
    platform::Array<int> PasiveSuperpowers = platform::Array<int>(PasiveSuperpowersCount, 0);

    static constexpr const char* WeaponsKeyPrefix = "WeaponSlot";
    static constexpr int fromBase = 10;   // the number base of slot indices in keys

    // A new loadout: no weapons, every skin key of KeyFromSkinSlot with 0.
    Loadout();

    static std::string KeyFromWeaponSlot(int slotIndex) { return WeaponsKeyPrefix + std::to_string(slotIndex); }
    // The slot index of a key made by KeyFromWeaponSlot; -1 for any other text.
    static int WeaponSlotFromKey(const std::string& key);

    // The key of every skin slot ("HeadID", ..., "ExternalFootsID"), in the order a new
    // loadout creates them.
    static const std::vector<std::pair<SkinSlot, std::string>>& SkinKeys();
    static const std::map<SkinSlot, std::string>& KeyFromSkinSlot();
    static const std::map<std::string, SkinSlot>& SkinSlotFromKey();
    // The key of a slot; "" (with a warning) for a value that is no slot.
    static std::string KeyOf(SkinSlot slot);
    // The slot of a key; none for a text that is no key.
    static std::optional<SkinSlot> SlotOf(const std::string& key);

    // All skin values, then all weapon values, each in map order.
    std::vector<int> AllValues() const;
    // The distinct non-zero skin values, in map order.
    std::vector<int> GetEquipedSkinIDs() const;

    // Mends a loadout read from the store into the shape a new one has, logging each repair:
    // missing skin keys are added empty, keys that name no slot and weapon keys that name no
    // slot are dropped, the superpower lists take their lengths. True when it changed anything.
    bool Normalize();

    // The saved-value type name of the record.
    static void RegisterType();
};

} // namespace game
