/*
 * Keeps the equipped abilities in two static slot arrays, with an ability's own IsActive flag
 * deciding which array it belongs to. Adding or removing an ability switches it on or off and then
 * writes both arrays into the current loadout as item IDs, 0 standing for an empty slot. Loading
 * turns those IDs back into items but calls no Enable itself; EnableEbilities is the separate pass
 * that switches on whatever the slots hold. Slot lookups match by item ID, while the skin check
 * compares pointers.
 */
#include "character/abilities/player_ability_manager.h"

#include <span>

#include "progression/items/game_item_ability.h"
#include "progression/items/items_manager.h"
#include "ui/shop/player_store_profile.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// A reset engine starts with empty ability slots, as a new run does.
const ResetHook emptySlots([] { PlayerAbilityManager::Clear(); });
} // namespace

namespace {

// The span views the static array itself, so assigning through it changes the real slot.
std::span<Ref<GameItemAbility>> SlotsFor(const GameItemAbility& ability) {
    if (ability.IsActive) return PlayerAbilityManager::ActiveAbilities;
    return PlayerAbilityManager::PasiveAbilities;
}

void Load(std::span<Ref<GameItemAbility>> slots, const std::vector<int>& ids, const char* what) {
    ItemsManager* items = ItemsManager::Instance();
    // Position matters: ids[i] belongs to slots[i]. With 3 slots and the IDs {7, 0, 9, 4}, slots 0
    // and 2 are filled, slot 1 is left alone and 4 is ignored.
    size_t count = std::min(slots.size(), ids.size());
    if (ids.size() > slots.size())
        Debug::LogWarning(std::string("PlayerAbilityManager: the loadout holds more ") + what + " abilities than slots; the rest is ignored");
    for (size_t i = 0; i < count; ++i) {
        if (ids[i] == 0) continue;
        GameItem* item = items ? items->GetItem(ids[i]) : nullptr;
        // A dynamic_cast of null gives null, so the one test below covers a missing manager, a
        // null item and an item of another kind.
        auto* ability = dynamic_cast<GameItemAbility*>(item);
        if (!ability) {
            Debug::LogWarning("PlayerAbilityManager: no ability item with ID " + std::to_string(ids[i]));
            continue;
        }
        slots[i] = ability;
    }
}

void Write(std::span<const Ref<GameItemAbility>> slots, Array<int>& ids) {
    // The list gets one entry per slot, so positions survive a save and a load: a passive ability
    // with ID 12 in slot 1 is stored as {0, 12, 0, 0, 0}.
    ids.assign(slots.size(), 0);
    for (size_t i = 0; i < slots.size(); ++i)
        if (GameItemAbility* ability = slots[i].get()) ids[i] = ability->ID;
}

} // namespace

void PlayerAbilityManager::EnableEbilities() {
    for (const Ref<GameItemAbility>& slot : ActiveAbilities)
        if (slot) slot->Enable();
    for (const Ref<GameItemAbility>& slot : PasiveAbilities)
        if (slot) slot->Enable();
}

void PlayerAbilityManager::LoadAbilities() {
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    Load(ActiveAbilities, loadout.ActiveSuperpowers, "active");
    Load(PasiveAbilities, loadout.PasiveSuperpowers, "passive");
}

void PlayerAbilityManager::AddAbility(GameItemAbility* ability, int slotNumber) {
    if (!ability) return;
    std::span<Ref<GameItemAbility>> slots = SlotsFor(*ability);
    if (slotNumber < 0 || static_cast<size_t>(slotNumber) >= slots.size()) {
        Debug::LogWarning("PlayerAbilityManager: no ability slot " + std::to_string(slotNumber));
        return;
    }
    Ref<GameItemAbility>& slot = slots[static_cast<size_t>(slotNumber)];
    // Disable comes before Enable so that putting an ability back into its own slot leaves it
    // switched on.
    if (GameItemAbility* previous = slot.get()) previous->Disable();
    slot = ability;
    ability->Enable();
    SaveAbilities();
}

void PlayerAbilityManager::RemoveAbility(GameItemAbility* ability) {
    if (ability) {
        for (Ref<GameItemAbility>& slot : SlotsFor(*ability)) {
            if (slot && slot->ID == ability->ID) {
                slot = nullptr;
                ability->Disable();
                break;
            }
        }
    }
    // The loadout is written even when the ability was null or not equipped.
    SaveAbilities();
}

bool PlayerAbilityManager::IsAbilityAdded(const GameItemAbility* ability) { return GetSlotIndex(ability) >= 0; }

int PlayerAbilityManager::GetSlotIndex(const GameItemAbility* ability) {
    if (!ability) return -1;
    std::span<Ref<GameItemAbility>> slots = SlotsFor(*ability);
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] && slots[i]->ID == ability->ID) return static_cast<int>(i);
    return -1;
}

bool PlayerAbilityManager::SkinCanBeRemoved(const GameItemSkin* skin, const GameItemAbility* ability) {
    if (!skin) return true;
    auto wornWith = [&](const Ref<GameItemAbility>& slot) {
        GameItemAbility* other = slot.get();
        // The ability passed in does not count against its own skin. With null here, every
        // equipped ability counts.
        if (!other || other == ability) return false;
        for (const Ref<GameItemSkin>& related : other->RelatedSkins)
            if (related.get() == skin) return true;
        return false;
    };
    for (const Ref<GameItemAbility>& slot : ActiveAbilities)
        if (wornWith(slot)) return false;
    for (const Ref<GameItemAbility>& slot : PasiveAbilities)
        if (wornWith(slot)) return false;
    return true;
}

void PlayerAbilityManager::SaveAbilities() {
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    Write(ActiveAbilities, loadout.ActiveSuperpowers);
    Write(PasiveAbilities, loadout.PasiveSuperpowers);
    PlayerStoreProfile::SaveLoadout();
}

// The loadout is not written here, so the saved IDs outlive the emptied slots.
void PlayerAbilityManager::Clear() {
    for (Ref<GameItemAbility>& slot : ActiveAbilities) slot = nullptr;
    for (Ref<GameItemAbility>& slot : PasiveAbilities) slot = nullptr;
}

} // namespace game
