/*
 * Puts items on the hero and takes them off, keeping the current loadout, the drawn models and the
 * stat bonuses in step. The loadout maps slot keys to item IDs, with 0 for an empty slot, and the
 * catalogue turns those IDs back into items. EquipItem sends an item to the Proceed method of its
 * type; skins then change the loadout first and are redrawn from it on the hero and his ragdoll.
 * Init must load the loadout before EquipAll puts it on. The drawing methods also accept another
 * helper and loadout, so a different model can be dressed without changing the hero's.
 */
#include "progression/items/stuff_manager.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "character/abilities/player_ability_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/ammo/ammo_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "platform/frame/reset_hooks.h"
#include "progression/items/game_item_accessory.h"
#include "progression/items/game_item_ability.h"
#include "progression/items/game_item_ammo.h"
#include "progression/items/game_item_bonus.h"
#include "progression/items/game_item_clothes.h"
#include "progression/items/game_item_pack.h"
#include "progression/items/game_item_vehicle.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/items_manager.h"
#include "progression/items/stuff_helper.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/powerups/game_item_power_up.h"
#include "progression/respawners/controlable_object_respawner.h"
#include "progression/stats/stats_manager.h"
#include "progression/stats/upgrade_list.h"
#include "ui/shop/loadout.h"
#include "ui/shop/player_store_profile.h"
#include "ui/shop/shop_manager.h"
#include "vehicles_traffic/garage/garage_manager.h"

namespace game {

namespace {

// A reset engine starts with no power-up on, as a new run does.
const ResetHook noPowerUps([] { StuffManager::ActivePowerUps.clear(); });

// Gives null both without a catalogue and for an ID it does not hold; the dynamic_casts around the
// calls turn that null into a plain failed match.
GameItem* CatalogueItem(int id) {
    ItemsManager* items = ItemsManager::Instance();
    return items ? items->GetItem(id) : nullptr;
}

// Uses find rather than the subscript operator, so asking about an absent key does not insert it.
// An absent key and a stored 0 both read as an empty slot.
int IdIn(const Loadout& loadout, const std::string& key) {
    const auto it = loadout.Skin.find(key);
    return it == loadout.Skin.end() ? 0 : it->second;
}

// The accessory keys in the order they are drawn.
const char* const kAccessoryKeys[] = {"HatID",         "MaskID",         "GlassID",         "TieID",         "BackPlaceID",
                                      "ChestPlaceID",  "LeftBraceletID", "RightBraceletID", "LeftHuckleID",  "RightHuckleID",
                                      "LeftPalmID",    "RightPalmID",    "LeftToeID",       "RightToeID"};

// Searches the member list for the stat's name and falls back to its number, so a log line can
// still be written for an unlisted stat.
std::string StatName(StatsList stat) {
    for (const auto& member : StatsListMembers)
        if (member.first == stat) return std::string(member.second);
    return std::to_string(static_cast<int>(stat));
}

} // namespace

StuffManager* StuffManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<StuffManager>();
    return instance_.get();
}

void StuffManager::Awake() { instance_ = this; }

// ActivePowerUps is static and would outlive this object, so it is emptied here whichever instance
// is destroyed. The instance pointer is cleared only when it names this one.
void StuffManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
    ActivePowerUps.clear();
}

StuffHelper* StuffManager::CurrentHelper() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->DefaultStuffHelper.get() : nullptr;
}

StuffHelper* StuffManager::CurrentHelperRagdoll() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->DefaultRagdollStuffHelper.get() : nullptr;
}

// The hero's default controller is preferred; the manager's other controller is used only when the
// default is unset. Null means there is no player manager or neither is set.
WeaponController* StuffManager::HeroWeaponController() {
    PlayerManager* players = PlayerManager::Instance();
    if (!players) return nullptr;
    if (players->DefaultWeaponController) return players->DefaultWeaponController.get();
    return players->WeaponController.get();
}

// The order matters: EquipAll reads the current loadout, so the saved one has to be loaded before
// it.
void StuffManager::Init() {
    instance_ = this;
    PlayerStoreProfile::LoadLoadout();
    EquipAll();
}

void StuffManager::EquipAll() {
    if (!CurrentHelper()) {
        Debug::LogWarning("StuffManager: the hero has no equipment display; the saved loadout is not put on");
        return;
    }
    // Over copies: equipping writes the loadout's entries.
    const std::map<std::string, int> weapons = PlayerStoreProfile::CurrentLoadout().Weapons;
    // Weapons go in before skins. A bad entry is logged and skipped, so one unknown ID does not
    // keep the rest of the loadout from being put on.
    for (const auto& [key, id] : weapons) {
        if (id == 0) continue;   // an empty slot
        auto* weapon = dynamic_cast<GameItemWeapon*>(CatalogueItem(id));
        if (!weapon) {
            Debug::LogWarning("StuffManager: the loadout's " + key + " holds " + std::to_string(id) +
                              ", which is no weapon of the catalogue; passed over");
            continue;
        }
        // The true argument restores the slot as saved: EquipWeapon then neither treats the weapon
        // as a second press, which would take it out again, nor saves the loadout it was just read
        // from.
        EquipWeapon(weapon, Loadout::WeaponSlotFromKey(key), true);
    }
    const std::map<std::string, int> skin = PlayerStoreProfile::CurrentLoadout().Skin;
    int64_t sum = 0;
    for (const auto& [key, id] : skin) {
        if (id == 0) continue;
        // Added before the catalogue check, so an unknown ID counts as well: a loadout whose one
        // skin entry is an unknown 57 gives a sum of 57 and gets no start clothes.
        sum += id;
        GameItem* item = CatalogueItem(id);
        if (!dynamic_cast<GameItemSkin*>(item)) {
            Debug::LogWarning("StuffManager: the loadout's " + key + " holds " + std::to_string(id) +
                              ", which is nothing to wear of the catalogue; passed over");
            continue;
        }
        // An item taking three slots is met three times here. With equipOnly set, each visit
        // writes the same IDs again instead of toggling the item off.
        EquipItem(item, true);
    }
    if (sum != 0) return;
    StuffHelper* helper = CurrentHelper();
    const std::vector<Ref<GameItemClothes>> start = helper->StartClotheses;
    // Passing false makes EquipItem a toggle, which puts clothes on because no skin is worn at
    // this point. An item should stand in the start list once, since a second entry would take it
    // off again.
    for (const Ref<GameItemClothes>& clothes : start)
        if (clothes) EquipItem(clothes.get(), false);
}

// ---- equipping ----

void StuffManager::EquipItem(GameItem* item, bool equipOnly) {
    if (!item) return;
    Debug::Log("StuffManager: " + item->TypeName());
    // For weapons and skins equipOnly means put on without toggling. The other types do not
    // receive it; a power-up is always passed false, so equipping an active one switches it off.
    switch (item->Type) {
        case ItemsTypes::Weapon: ProceedWeapon(item, equipOnly); break;
        case ItemsTypes::PatronContainer: ProceedPatronContainer(item); break;
        case ItemsTypes::Clothes:
        case ItemsTypes::Accessory: ProceedSkin(item, equipOnly); break;
        // Abilities leave the method here, so the stat recalculation and the save below are not
        // run for them.
        case ItemsTypes::Ability: ProceedAbility(item); return;
        case ItemsTypes::Pack: ProceedPack(item); break;
        case ItemsTypes::Bonus: ProceedBonus(item); break;
        case ItemsTypes::PowerUp: ProceedPowerUp(item, false); break;
        case ItemsTypes::Vehicle: ProceedVehicle(item); break;
        default: Debug::LogError("Unknown item type"); break;
    }
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    // The hero's own stats are preferred; without a hero the shared stats object takes the
    // bonuses, so they are kept up to date all the same.
    StatsManager* stats = hero ? &hero->stats : StatsManager::Instance();
    // The bonuses are rebuilt before the hero's stats are updated, so that the new values are
    // already in place for that update.
    if (stats) CalculateBonusStats(stats->upgradeValues.get());
    if (hero) hero->UpdateStats(false);
    PlayerStoreProfile::SaveLoadout();
}

// Handles three situations. A weapon already in a slot is taken out, or left alone with equipOnly.
// With the shop closed, a new weapon goes into an empty slot of its type. With the shop open, the
// dialog panel is opened for the item instead. If the shop is closed and no slot is free, nothing
// happens.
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
    // With onBuy false the test includes the search for an empty slot, so a full weapon set fails
    // here and the check for -1 below is a second guard.
    if (CanEquipInstantly(item, false) && !ShopManager::IsOpen()) {
        Debug::Log("ProceedWeapon2222");
        WeaponController* holder = HeroWeaponController();
        if (!holder || !weaponItem->Weapon) return;
        const int slot = holder->WeaponSet.GetEmptySlotOfTypeInt(WeaponController::GetTargetSlot(weaponItem->Weapon.get()));
        if (slot == -1) return;
        holder->EquipWeapon(weaponItem, slot, false);
    } else if (ShopManager::IsOpen()) {
        Debug::Log("ProceedWeapon3333");
        ShopManager::OpenDialogPanel(item);
    }
}

void StuffManager::ProceedPatronContainer(GameItem* item) {
    auto* ammoItem = dynamic_cast<GameItemAmmo*>(item);
    if (!ammoItem) {
        Debug::LogWarning("Trying to proceed unknown item as ammo.");
        return;
    }
    if (AmmoManager* ammo = AmmoManager::Instance()) ammo->UpdateAmmo(ammoItem->AmmoType);
}

void StuffManager::ProceedSkin(GameItem* item, bool equipOnly) {
    auto* skin = dynamic_cast<GameItemSkin*>(item);
    if (!skin) {
        Debug::LogWarning("Trying to proceed unknown item as skin.");
        return;
    }
    // Taking a skin off this way also removes its related abilities. With equipOnly a worn skin is
    // put on again, which rewrites its slots and redraws it.
    if (equipOnly || !AlredyEquiped(item)) EquipSkin(skin, false);
    else UnequipSkin(skin, true, false);
}

void StuffManager::ProceedAbility(GameItem* item) {
    auto* ability = dynamic_cast<GameItemAbility*>(item);
    if (!ability) {
        Debug::LogWarning("Trying to proceed unknown item as ability.");
        return;
    }
    // An ability that is on comes off together with its related skins. One that is off is only
    // passed to the dialog panel here; EquipAbility is the method that takes a slot index.
    if (AlredyEquiped(item)) UnequipAbility(ability, true);
    else ShopManager::OpenDialogPanel(item);
}

void StuffManager::ProceedPack(GameItem* item) {
    auto* pack = dynamic_cast<GameItemPack*>(item);
    if (!pack) {
        Debug::LogWarning("Trying to proceed unknown item as ItemPack.");
        return;
    }
    // Over a copy: a packed item may change the catalogue's lists.
    const GameItemPack::ItemList packed = pack->PackedItems ? *pack->PackedItems : GameItemPack::ItemList{};
    for (const Ref<GameItem>& inside : packed) {
        if (!inside || inside.get() == item) continue;   // a pack never gives itself
        ShopManager::Give(inside.get(), false);
    }
}

void StuffManager::ProceedBonus(GameItem* item) {
    auto* bonus = dynamic_cast<GameItemBonus*>(item);
    if (!bonus) {
        Debug::LogWarning("Trying to proceed unknown item as bonus.");
        return;
    }
    switch (bonus->BonusType) {
        case BonusTypes::Money: {
            // In 64 bits, clamped before it is stored as a 32-bit value.
            const int64_t sum = static_cast<int64_t>(PlayerInfoManager::Money()) + bonus->BonusValue;
            // Clamping comes before the cast, so the sum cannot wrap to a negative amount:
            // 2147483000 held plus 1000 is stored as 2147483647.
            PlayerInfoManager::set_Money(static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
            break;
        }
        case BonusTypes::VIP:
            // The level is only ever raised: a player at level 3 who is given a bonus of 2 stays
            // at 3.
            if (PlayerInfoManager::VipLevel() < bonus->BonusValue) PlayerInfoManager::set_VipLevel(bonus->BonusValue);
            break;
        case BonusTypes::WeaponSlot: break;
    }
}

void StuffManager::ProceedPowerUp(GameItem* item, bool equipOnly) {
    auto* powerUp = dynamic_cast<GameItemPowerUp*>(item);
    if (!powerUp) {
        Debug::LogWarning("Trying to proceed unknown item as PowerUp.");
        return;
    }
    // An active power-up is switched off unless equipOnly is set, in which case Activate is called
    // whether or not it is running.
    if (equipOnly || !powerUp->isActive) powerUp->Activate();
    else powerUp->Deactivate();
}

void StuffManager::ProceedVehicle(GameItem* item) {
    auto* vehicle = dynamic_cast<GameItemVehicle*>(item);
    if (!vehicle) {
        Debug::LogWarning("Trying to proceed unknown item as vehicle.");
        return;
    }
    GarageManager* garage = GarageManager::Instance();
    if (!garage) {
        Debug::LogWarning("StuffManager: no garage for the vehicle " + item->ShopVariables.Name);
        return;
    }
    garage->SetVehicle(vehicle);
}

// Tells whether an item can go on without further choice. For a weapon, onBuy answers yes without
// looking at the slots, while otherwise an empty slot of the weapon's type is needed. Clothes,
// accessories and vehicles always can; the remaining types cannot.
bool StuffManager::CanEquipInstantly(const GameItem* item, bool onBuy) {
    if (!item) return false;
    switch (item->Type) {
        case ItemsTypes::Weapon: {
            const auto* weaponItem = dynamic_cast<const GameItemWeapon*>(item);
            if (!weaponItem) return false;
            if (onBuy) return true;
            WeaponController* holder = HeroWeaponController();
            if (!holder || !weaponItem->Weapon) return false;
            return holder->WeaponSet.GetEmptySlotOfTypeInt(WeaponController::GetTargetSlot(weaponItem->Weapon.get())) != -1;
        }
        case ItemsTypes::Clothes:
        case ItemsTypes::Accessory:
        case ItemsTypes::Vehicle: return true;
        default: return false;
    }
}

bool StuffManager::AlredyEquiped(const GameItem* item) {
    std::string key;
    return AlredyEquiped(item, key);
}

// Looks for the item where its type keeps its state: the power-up's own flag, the garage's main
// respawner, the ability manager, or the loadout for the rest. The key is filled only for a
// loadout match and stays empty otherwise, so a true result alone does not promise a key.
bool StuffManager::AlredyEquiped(const GameItem* item, std::string& key) {
    key.clear();
    if (!item) return false;
    if (const auto* powerUp = dynamic_cast<const GameItemPowerUp*>(item)) return powerUp->isActive;
    if (const auto* vehicle = dynamic_cast<const GameItemVehicle*>(item)) {
        GarageManager* garage = GarageManager::Instance();
        // Compares templates, not spawned cars: the vehicle counts as equipped when the main
        // respawner is set to spawn its prefab.
        return garage && garage->MainRespawner && vehicle->VehiclePrefab &&
               garage->MainRespawner->ObjectPrefab.get() == vehicle->VehiclePrefab.get();
    }
    if (const auto* ability = dynamic_cast<const GameItemAbility*>(item)) return PlayerAbilityManager::IsAbilityAdded(ability);
    // Weapons are searched before skins and the first slot holding the ID wins. Empty slots hold
    // 0, so an item's ID must not be 0 or it would match one of them.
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

// ---- weapons and abilities ----

void StuffManager::EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool equipOnly) {
    if (!weaponItem) return;
    WeaponController* holder = HeroWeaponController();
    if (!holder) return;
    // A weapon that is already held moves: its old slot is emptied before the new one is filled,
    // so it does not sit in both. Held in slot 2 and sent to slot 4, it leaves 2 and goes into 4;
    // sent to slot 2, it is just taken out.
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

// The slot key, as returned by AlredyEquiped, is turned back into the index the weapon controller
// works with.
void StuffManager::UnequipWeapon(const std::string& slotKey) {
    if (WeaponController* holder = HeroWeaponController()) holder->UnEquipWeapon(Loadout::WeaponSlotFromKey(slotKey));
    PlayerStoreProfile::SaveLoadout();
}

// Without a weapon controller the slot counts as empty.
bool StuffManager::WeaponSlotIsEmpty(int slotIndex) {
    WeaponController* holder = HeroWeaponController();
    return !holder || holder->WeaponSet.WeaponInSlot(slotIndex) == nullptr;
}

// Adds the ability first and then puts on its related skins one by one. Each EquipSkin call
// displaces what was in the way, redraws and saves, so the loop runs over a copy of the list.
void StuffManager::EquipAbility(GameItemAbility* abilityItem, int slotIndex) {
    if (!abilityItem) return;
    PlayerAbilityManager::AddAbility(abilityItem, slotIndex);
    const std::vector<Ref<GameItemSkin>> skins = abilityItem->RelatedSkins;
    for (const Ref<GameItemSkin>& skin : skins)
        if (skin) EquipSkin(skin.get(), false);
}

// Removes the ability first, then asks for each related skin whether it may go too. Skins are
// taken off with withAbility false, and UnequipSkinFrom calls back here with withSkin false; these
// two flags keep abilities and skins from removing each other in an endless circle.
void StuffManager::UnequipAbility(GameItemAbility* abilityItem, bool withSkin) {
    if (!abilityItem) return;
    PlayerAbilityManager::RemoveAbility(abilityItem);
    if (!withSkin) return;
    const std::vector<Ref<GameItemSkin>> skins = abilityItem->RelatedSkins;
    for (const Ref<GameItemSkin>& skin : skins)
        if (skin && PlayerAbilityManager::SkinCanBeRemoved(skin.get(), abilityItem)) UnequipSkin(skin.get(), false, false);
}

// ---- skins ----

void StuffManager::EquipSkin(GameItemSkin* skin, bool withoutUpdate) {
    EquipSkinInto(skin, PlayerStoreProfile::CurrentLoadout(), withoutUpdate);
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::UnequipSkin(GameItemSkin* skin, bool withAbility, bool withoutUpdate) {
    UnequipSkinFrom(skin, PlayerStoreProfile::CurrentLoadout(), withAbility, withoutUpdate);
    PlayerStoreProfile::SaveLoadout();
}

// Works in two passes, first clearing whatever holds the wanted slots, then writing the new ID
// into them. A displaced item comes off whole: if a coat holds Body and Arms and a shirt takes
// Body, both slots drop to 0 and only Body gets the shirt's ID.
void StuffManager::EquipSkinInto(GameItemSkin* skin, Loadout& loadout, bool withoutUpdate) {
    if (!skin) return;
    // Compared by address, so a copy with equal contents is not the hero's loadout. Redrawing the
    // hero and removing his abilities depend on this test.
    const bool current = &loadout == &PlayerStoreProfile::CurrentLoadout();
    for (SkinSlot slot : skin->OccupiedSlots) {
        const std::string key = Loadout::KeyOf(slot);
        if (key.empty()) continue;
        const int other = IdIn(loadout, key);
        if (other == 0 || other == skin->ID) continue;
        auto* displaced = dynamic_cast<GameItemSkin*>(CatalogueItem(other));
        // Drawing is held back with true, because the slots are about to be filled; a redraw now
        // would briefly treat them as empty and could bring in default accessories.
        if (displaced) UnequipSkinFrom(displaced, loadout, current, true);
        else loadout.Skin[key] = 0;   // an ID the catalogue does not know: only the slot is freed
    }
    for (SkinSlot slot : skin->OccupiedSlots) {
        const std::string key = Loadout::KeyOf(slot);
        if (!key.empty()) loadout.Skin[key] = skin->ID;
    }
    if (auto* clothes = dynamic_cast<GameItemClothes*>(skin)) {
        const std::vector<Ref<GameItemAccessory>> related = clothes->RelatedAccesories;
        // Related accessories are equipped by the same method, so they displace the holders of
        // their own slots. They do not redraw, which leaves one redraw for the whole set at the
        // end.
        for (const Ref<GameItemAccessory>& accessory : related)
            if (accessory && accessory.get() != skin) EquipSkinInto(accessory.get(), loadout, true);
    }
    if (!withoutUpdate && current) Redraw();
}

// Frees the slots, then takes off the related accessories of clothes, then redraws, and removes
// abilities last. For a loadout other than the hero's only the slot entries change.
void StuffManager::UnequipSkinFrom(GameItemSkin* skin, Loadout& loadout, bool withAbility, bool withoutUpdate) {
    if (!skin) return;
    const bool current = &loadout == &PlayerStoreProfile::CurrentLoadout();
    for (SkinSlot slot : skin->OccupiedSlots) {
        const std::string key = Loadout::KeyOf(slot);
        // Only the slots it holds: another skin may have taken one of them already.
        if (!key.empty() && IdIn(loadout, key) == skin->ID) loadout.Skin[key] = 0;
    }
    if (auto* clothes = dynamic_cast<GameItemClothes*>(skin)) {
        const std::vector<Ref<GameItemAccessory>> related = clothes->RelatedAccesories;
        for (const Ref<GameItemAccessory>& accessory : related)
            if (accessory && accessory.get() != skin) UnequipSkinFrom(accessory.get(), loadout, true, true);
    }
    if (!withoutUpdate && current) Redraw();
    // Passing false to UnequipAbility leaves the ability's other skins on and stops the call from
    // coming back to this skin.
    if (withAbility && current) {
        const std::vector<Ref<GameItemAbility>> abilities = skin->RelatedAbilitys;
        for (const Ref<GameItemAbility>& ability : abilities)
            if (ability) UnequipAbility(ability.get(), false);
    }
}

// Rebuilds both models from the current loadout, which must therefore be fully written before this
// is called. A null loadout argument stands for the hero's. A missing ragdoll helper does not stop
// the hero from being drawn, nor the reverse.
void StuffManager::Redraw() {
    if (StuffHelper* hero = CurrentHelper()) {
        UpdateAllAccesories(hero, nullptr);
        UpdateClothes(hero, nullptr);
    }
    if (StuffHelper* ragdoll = CurrentHelperRagdoll()) {
        UpdateAllAccesories(ragdoll, nullptr);
        UpdateClothes(ragdoll, nullptr);
    }
}

// ---- drawing ----

void StuffManager::UpdateClothes(StuffHelper* customHelper, Loadout* customLoadout) {
    // A null argument falls back to the hero's own helper or loadout, each independently of the
    // other.
    StuffHelper* helper = customHelper ? customHelper : CurrentHelper();
    Loadout& loadout = customLoadout ? *customLoadout : PlayerStoreProfile::CurrentLoadout();
    if (!helper) return;
    // Slots without a renderer, such as accessory slots, are passed over. Hiding leaves the old
    // mesh on the renderer, since mesh and materials are replaced only when it is shown.
    const auto show = [&](SkinSlot slot, const GameItemClothes* clothes, bool visible) {
        SkinnedMeshRenderer* renderer = helper->GetRenderer(slot);
        if (!renderer) return;
        renderer->set_enabled(visible);
        if (visible && clothes) {
            renderer->sharedMesh = clothes->SkinMesh;
            renderer->set_sharedMaterials(clothes->SkinMaterials);
        }
    };
    // Over a copy: nothing here writes the skin map, but the accessories below may.
    const std::map<std::string, int> skin = loadout.Skin;
    for (const auto& [key, id] : skin) {
        if (id == 0) continue;
        auto* clothes = dynamic_cast<GameItemClothes*>(CatalogueItem(id));
        if (!clothes) continue;
        // The main slot's renderer draws the whole garment and the other occupied slots are hidden
        // under it: with slots Body and Arms, Body shows the mesh and Arms is switched off.
        for (size_t i = 0; i < clothes->OccupiedSlots.size(); ++i) show(clothes->OccupiedSlots[i], clothes, i == 0);
    }
    // One taken slot is enough to hold a default item back, so it does not overlap something the
    // player chose.
    const auto slotsEmpty = [&](const GameItemSkin& item) {
        for (SkinSlot slot : item.OccupiedSlots)
            if (IdIn(loadout, Loadout::KeyOf(slot)) != 0) return false;
        return true;
    };
    // Runs after the worn clothes are drawn and touches only defaults whose slots are all free.
    // HideByDefault switches off the main slot's renderer as well.
    for (const Ref<GameItemClothes>& clothes : helper->DefaultClotheses) {
        if (!clothes || !slotsEmpty(*clothes)) continue;
        for (size_t i = 0; i < clothes->OccupiedSlots.size(); ++i)
            show(clothes->OccupiedSlots[i], clothes.get(), i == 0 && !clothes->HideByDefault);
    }
    bool added = false;
    const std::vector<Ref<GameItemAccessory>> accessories = helper->DefaultAcsesuars;
    // Equipping on the hero leads to a nested redraw that comes back through this method. It ends
    // because the accessory's ID is in the loadout before that redraw, so its slots no longer
    // count as empty. This relies on a default accessory having at least one slot with a loadout
    // key.
    for (const Ref<GameItemAccessory>& accessory : accessories) {
        if (!accessory || !slotsEmpty(*accessory)) continue;
        // A loadout of its own (the preview's) takes the accessory; the hero's is equipped.
        if (customLoadout) EquipSkinInto(accessory.get(), *customLoadout, true);
        else EquipItem(accessory.get(), false);
        added = true;
    }
    // A custom loadout was only written to above, so its new accessories still have to be drawn;
    // the hero's were drawn by the redraw inside EquipItem.
    if (added && customLoadout) UpdateAllAccesories(helper, customLoadout);
}

void StuffManager::UpdateAllAccesories(StuffHelper* customHelper, Loadout* customLoadout) {
    StuffHelper* helper = customHelper ? customHelper : CurrentHelper();
    Loadout& loadout = customLoadout ? *customLoadout : PlayerStoreProfile::CurrentLoadout();
    if (!helper) return;
    // Goes through all accessory keys, including empty ones, so that models of accessories taken
    // off are cleared away.
    for (const char* key : kAccessoryKeys) UpdateOneAccesory(helper, loadout, key);
}

void StuffManager::UpdateOneAccesory(StuffHelper* targetHelper, Loadout& targetLoadout, const std::string& key) {
    const std::optional<SkinSlot> slot = Loadout::SlotOf(key);
    Transform* placeholder = slot ? targetHelper->GetPlaceholder(*slot) : nullptr;
    if (!placeholder) return;
    // The old model goes before the new accessory is looked up, so an empty slot ends up bare.
    // Counting down keeps the remaining indices valid even if a child leaves the list at once.
    for (int i = placeholder->childCount() - 1; i >= 0; --i) Destroy(placeholder->GetChild(i)->gameObject());
    auto* accessory = dynamic_cast<GameItemAccessory*>(CatalogueItem(IdIn(targetLoadout, key)));
    SkinSlot main;
    // An accessory that takes several slots is built only at its main one. With slots Glass and
    // Mask, the model appears under the glass placeholder and the mask placeholder is just
    // cleared; without this test it would be shown twice.
    if (!accessory || !accessory->MainSlot(main) || Loadout::KeyOf(main) != key) return;
    if (!accessory->ModelPrefab) {
        Debug::LogError("Accesorry model doesn't exist.");
        return;
    }
    GameObject* model = Instantiate(accessory->ModelPrefab.get(), placeholder);
    Transform* t = model->transform();
    // The local pose is reset, so position, rotation and scale come from the placeholder and not
    // from values stored in the prefab.
    t->set_localPosition(Vector3::zero);
    t->set_localRotation(Quaternion::identity);
    t->set_localScale(Vector3::one);
}

// ---- stats ----

void StuffManager::CalculateBonusStats(UpgradeList* upgradeValues) {
    if (!upgradeValues) return;
    // The sums are rebuilt from zero on each call, so repeated calls do not pile up: two worn
    // skins giving 5 and 3 to one stat leave a bonus of 8 each time.
    upgradeValues->ResetBonusValues();
    for (int id : PlayerStoreProfile::CurrentLoadout().GetEquipedSkinIDs()) {
        auto* skin = dynamic_cast<GameItemSkin*>(CatalogueItem(id));
        if (!skin) continue;
        for (const StatAttribute& attribute : skin->StatAttributes) {
            StatsMas* record = upgradeValues->GetStatMas(attribute.StatType());
            // A stat without a record is logged and skipped, and the skin's other attributes still
            // count.
            if (!record) {
                Debug::LogWarning("StuffManager: " + skin->ShopVariables.Name + " gives " + StatName(attribute.StatType()) +
                                  ", which the upgrade list does not hold");
                continue;
            }
            record->bonusvalue += attribute.GetStatValue();
        }
    }
    LogBonuses(upgradeValues);
}

void StuffManager::LogBonuses(UpgradeList* upgradeValues) {
    // One line whenever the bonuses of what the hero wears change, so the log shows them.
    static std::string last;
    // A static hook is registered once, on the first call. After a reset the remembered line is
    // empty, so the bonuses are logged afresh.
    static const ResetHook forget([] { last.clear(); });
    std::ostringstream text;
    text << "StuffManager: clothes bonuses:";
    bool any = false;
    if (upgradeValues->m_Details) {
        for (const StatsMas& record : *upgradeValues->m_Details) {
            if (record.bonusvalue == 0.0f) continue;
            // The plus sign is added by hand for gains, while a negative number brings its own
            // sign: 5 is written as "+5" and -2 as "-2".
            text << " " << StatName(record.stat) << " " << (record.bonusvalue > 0 ? "+" : "") << record.bonusvalue;
            any = true;
        }
    }
    if (!any) text << " none";
    // The finished text serves as the comparison, so unchanged bonuses add no line although this
    // runs after each recalculation.
    if (text.str() == last) return;
    last = text.str();
    Debug::Log(last);
}

// ---- queries ----

GameItem* StuffManager::ItemInSkinSlot(SkinSlot slot) { return CatalogueItem(IDInSkinSlot(slot)); }

// Slots are addressed by enum here and by string key in the loadout; a slot absent from the
// loadout gives 0, the same as an empty one.
int StuffManager::IDInSkinSlot(SkinSlot slot) { return IdIn(PlayerStoreProfile::CurrentLoadout(), Loadout::KeyOf(slot)); }

bool StuffManager::SkinSlotIsEmpty(SkinSlot slot) { return IDInSkinSlot(slot) == 0; }

// Lists the worn items that would be lost through the skin's secondary slots. The search starts at
// index 1, because whatever shares the main slot is an ordinary replacement, and an item with the
// same main slot is skipped for that reason too.
std::vector<GameItem*> StuffManager::GetSkinConflicts(GameItem* item) {
    std::vector<GameItem*> conflicts;
    auto* skin = dynamic_cast<GameItemSkin*>(item);
    if (!skin) {
        Debug::LogWarning("Trying to proceed unknown item as skin or accessory.");
        return conflicts;
    }
    SkinSlot main;
    if (!skin->MainSlot(main)) return conflicts;
    for (size_t i = 1; i < skin->OccupiedSlots.size(); ++i) {
        auto* other = dynamic_cast<GameItemSkin*>(ItemInSkinSlot(skin->OccupiedSlots[i]));
        SkinSlot otherMain;
        if (!other || !other->MainSlot(otherMain) || otherMain == main) continue;
        // An item can be met through several slots but is listed once: for a skin on Body, Arms
        // and Hands, worn gloves with main slot Hands that also take Arms are found twice and
        // added the first time.
        if (std::find(conflicts.begin(), conflicts.end(), other) == conflicts.end()) conflicts.push_back(other);
    }
    return conflicts;
}

} // namespace game
