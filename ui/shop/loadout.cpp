/*
 * Keeps worn items and carried weapons as maps from text keys to item IDs, and converts between
 * those keys and slots. The list in SkinKeys feeds the constructor, both lookup maps and
 * Normalize, so a slot added there reaches them all. A record read from storage goes through
 * Normalize before use, because its maps can hold keys that match no slot.
 */
#include "ui/shop/loadout.h"

#include <algorithm>
#include <charconv>

#include "core/game.h"

namespace game {

Loadout::Loadout() {
    for (const auto& [slot, key] : SkinKeys()) Skin[key] = 0;
}

int Loadout::WeaponSlotFromKey(const std::string& key) {
    const std::string prefix = WeaponsKeyPrefix;
    // The prefix alone is refused too, since an index must follow it.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return -1;
    int index = -1;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    // The whole rest of the key must be one number: "WeaponSlot2" gives 2, while "WeaponSlot2x"
    // stops early at the x, "WeaponSlot-1" parses but is negative, and a number too big for an int
    // reports an error, so these three give -1.
    const auto [end, error] = std::from_chars(first, last, index, fromBase);
    return error == std::errc() && end == last && index >= 0 ? index : -1;
}

const std::vector<std::pair<SkinSlot, std::string>>& Loadout::SkinKeys() {
    // The strings are also the keys inside stored loadouts. After renaming one, Normalize would
    // drop the value saved under the old name and add the new key with 0.
    static const std::vector<std::pair<SkinSlot, std::string>> keys = {
        {SkinSlot::Head, "HeadID"},
        {SkinSlot::Face, "FaceID"},
        {SkinSlot::Body, "BodyID"},
        {SkinSlot::Arms, "ArmsID"},
        {SkinSlot::Forearms, "ForearmsID"},
        {SkinSlot::Hands, "HandsID"},
        {SkinSlot::Thighs, "UpperLegsID"},
        {SkinSlot::Shins, "LowerLegsID"},
        {SkinSlot::Foots, "FootsID"},
        {SkinSlot::Hat, "HatID"},
        {SkinSlot::Glass, "GlassID"},
        {SkinSlot::Mask, "MaskID"},
        {SkinSlot::Tie, "TieID"},
        {SkinSlot::Back, "BackPlaceID"},
        {SkinSlot::Chest, "ChestPlaceID"},
        {SkinSlot::LeftBracelet, "LeftBraceletID"},
        {SkinSlot::RightBracelet, "RightBraceletID"},
        {SkinSlot::LeftHuckle, "LeftHuckleID"},
        {SkinSlot::RightHuckle, "RightHuckleID"},
        {SkinSlot::LeftPalm, "LeftPalmID"},
        {SkinSlot::RightPalm, "RightPalmID"},
        {SkinSlot::LeftToe, "LeftToeID"},
        {SkinSlot::RightToe, "RightToeID"},
        {SkinSlot::ExternalBody, "ExternalBodyID"},
        {SkinSlot::ExternalForearms, "ExternalForearmsID"},
        // Its renderer exists like the other body slots', so an item worn there needs its key.
        {SkinSlot::ExternalFoots, "ExternalFootsID"},
    };
    return keys;
}

const std::map<SkinSlot, std::string>& Loadout::KeyFromSkinSlot() {
    static const std::map<SkinSlot, std::string> map = [] {
        std::map<SkinSlot, std::string> m;
        for (const auto& [slot, key] : SkinKeys()) m[slot] = key;
        return m;
    }();
    return map;
}

const std::map<std::string, SkinSlot>& Loadout::SkinSlotFromKey() {
    static const std::map<std::string, SkinSlot> map = [] {
        std::map<std::string, SkinSlot> m;
        // Keys must stay distinct in the list: of two slots sharing a key, just the later one
        // would be found here.
        for (const auto& [slot, key] : SkinKeys()) m[key] = slot;
        return m;
    }();
    return map;
}

std::string Loadout::KeyOf(SkinSlot slot) {
    const auto it = KeyFromSkinSlot().find(slot);
    if (it != KeyFromSkinSlot().end()) return it->second;
    Debug::LogWarning("Loadout: " + std::to_string(static_cast<int>(slot)) + " is no skin slot");
    return {};
}

// A miss is silent, unlike in KeyOf, because Normalize probes stored keys with it and logs its own
// warning.
std::optional<SkinSlot> Loadout::SlotOf(const std::string& key) {
    const auto it = SkinSlotFromKey().find(key);
    if (it == SkinSlotFromKey().end()) return std::nullopt;
    return it->second;
}

// Empty slots and repeated IDs stay in the result, unlike in GetEquipedSkinIDs.
std::vector<int> Loadout::AllValues() const {
    std::vector<int> values;
    values.reserve(Skin.size() + Weapons.size());
    for (const auto& [key, id] : Skin) values.push_back(id);
    for (const auto& [key, id] : Weapons) values.push_back(id);
    return values;
}

std::vector<int> Loadout::GetEquipedSkinIDs() const {
    std::vector<int> ids;
    // An item that fills several slots is listed once, at its first place: the values 0, 7, 7, 3
    // give 7, 3.
    for (const auto& [key, id] : Skin)
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

bool Loadout::Normalize() {
    bool changed = false;
    for (auto it = Skin.begin(); it != Skin.end();) {
        if (SlotOf(it->first)) {
            ++it;
            continue;
        }
        Debug::LogWarning("Loadout: the stored skin key '" + it->first + "' names no slot; dropped");
        // erase returns the next entry, so the loop goes on without touching the removed one.
        it = Skin.erase(it);
        changed = true;
    }
    for (const auto& [slot, key] : SkinKeys()) {
        if (Skin.count(key)) continue;
        Skin[key] = 0;
        changed = true;
    }
    for (auto it = Weapons.begin(); it != Weapons.end();) {
        if (WeaponSlotFromKey(it->first) >= 0) {
            ++it;
            continue;
        }
        Debug::LogWarning("Loadout: the stored weapon key '" + it->first + "' names no slot; dropped");
        it = Weapons.erase(it);
        changed = true;
    }
    // A list of the right length passes silently. Otherwise it is brought to the count, with 0 for
    // added entries: one stored active superpower is followed by two zeros.
    const auto fit = [&](platform::Array<int>& list, int count, const char* what) {
        if (static_cast<int>(list.size()) == count) return;
        Debug::LogWarning(std::string("Loadout: the stored ") + what + " superpowers hold " + std::to_string(list.size()) +
                          " entries, not " + std::to_string(count));
        list.resize(static_cast<size_t>(count), 0);
        changed = true;
    };
    fit(ActiveSuperpowers, ActiveSuperpowersCount, "active");
    fit(PasiveSuperpowers, PasiveSuperpowersCount, "passive");
    return changed;
}

void Loadout::RegisterType() {
    static const bool once = [] {
        // The static runs this once, and the lookup also skips a name that is already registered.
        // The field names belong to the saved form, so they keep their spelling.
        if (!Reflect::Find("Game.Shop.Loadout"))
            Reflect::Class<Loadout>("Game.Shop.Loadout").Field("Weapons", &Loadout::Weapons).Field("Skin", &Loadout::Skin)
                .Field("ActiveSuperpowers", &Loadout::ActiveSuperpowers)
                .Field("PasiveSuperpowers", &Loadout::PasiveSuperpowers);
        return true;
    }();
    (void)once;
}

} // namespace game
