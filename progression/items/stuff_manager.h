#pragma once
// Turns a catalogue item into an effect on the hero: weapons go into weapon slots, clothes and
// accessories into the loadout's skin slots and onto the hero's model, abilities into ability
// slots, power-ups are switched on and off, bonuses add money or a VIP level, packs give their
// contents, ammunition refills its reserve, a vehicle becomes the garage vehicle. Every change
// through EquipItem recomputes the clothes' stat bonuses, refreshes the hero's stats and saves
// the loadout. It dresses the hero from the saved loadout when the shop starts, and any model
// (the preview dummy) from a loadout of its own on request.
#include <string>
#include <vector>

#include "core/game.h"
#include "progression/items/item_enums.h"

namespace game {

class GameItem;
class GameItemWeapon;
class GameItemAbility;
class GameItemSkin;
class GameItemAccessory;
class GameItemPowerUp;
class Loadout;
class StuffHelper;
class UpgradeList;
class WeaponController;

class StuffManager : public Behaviour {
    COMPONENT(StuffManager)
public:
    // The power-ups switched on, in switch-on order.
    static inline std::vector<Ref<GameItemPowerUp>> ActivePowerUps;

    // The stored instance, or the one found in the scene (none when there is none).
    static StuffManager* Instance();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

    // The hero's equipment display and his ragdoll copy's; none without them.
    static StuffHelper* CurrentHelper();
    static StuffHelper* CurrentHelperRagdoll();

    // The shop's start-up: becomes the instance, loads the saved loadout and dresses the hero.
    void Init();
    // Dresses the hero from the loadout, only putting on: the weapons into their slots, every
    // skin, and the start clothes when the loadout holds no skin at all. IDs that name no item
    // of the right kind are passed over with a warning (and stay in the loadout).
    void EquipAll();

    // The entry point of equipping: with equipOnly false an item already equipped is taken off
    // again (a toggle); with true it is only put on. Afterwards (not for abilities) the clothes'
    // bonuses are recomputed, the hero's stats refreshed and the loadout saved.
    void EquipItem(GameItem* item, bool equipOnly);
    // Whether a purchase or gift may equip the item at once: a weapon when the hero's weapon set
    // has an empty slot of its kind (or onBuy); clothes, accessories and vehicles always.
    static bool CanEquipInstantly(const GameItem* item, bool onBuy);
    // Whether the item is equipped: a power-up when on, a vehicle when the garage keeps it, an
    // ability when a slot holds it, anything else when a loadout weapon or skin entry holds
    // its ID (`key` is that entry's key, "" otherwise).
    static bool AlredyEquiped(const GameItem* item);
    static bool AlredyEquiped(const GameItem* item, std::string& key);

    // The slot dialogs' and EquipAll's weapon operations.
    void EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool equipOnly);
    void UnequipWeapon(const std::string& slotKey);
    // The ability slot dialog's operations.
    void EquipAbility(GameItemAbility* abilityItem, int slotIndex);
    void UnequipAbility(GameItemAbility* abilityItem, bool withSkin);
    // Puts the skin into the loadout (what it displaces comes off, with its abilities), with
    // its related accessories for clothes, redraws hero and ragdoll unless withoutUpdate, saves.
    void EquipSkin(GameItemSkin* skin, bool withoutUpdate);
    void UnequipSkin(GameItemSkin* skin, bool withAbility, bool withoutUpdate);

    // Draws a loadout on a model: none means the hero's display and the current loadout. With
    // a loadout of its own, the default accessories are written into that loadout only.
    void UpdateClothes(StuffHelper* customHelper = nullptr, Loadout* customLoadout = nullptr);
    void UpdateAllAccesories(StuffHelper* customHelper = nullptr, Loadout* customLoadout = nullptr);

    // Every clothes bonus of the upgrade list from the skins of the loadout (each skin once).
    static void CalculateBonusStats(UpgradeList* upgradeValues);

    // Queries of the current loadout.
    static GameItem* ItemInSkinSlot(SkinSlot slot);
    static int IDInSkinSlot(SkinSlot slot);
    static bool SkinSlotIsEmpty(SkinSlot slot);
    // The hero's weapon set has no weapon in that slot.
    static bool WeaponSlotIsEmpty(int slotIndex);
    // The skins in the item's later slots whose main slot differs from the item's.
    static std::vector<GameItem*> GetSkinConflicts(GameItem* item);

    // The default hero's weapon holder, none without a hero.
    static WeaponController* HeroWeaponController();

private:
    void ProceedWeapon(GameItem* item, bool equipOnly);
    void ProceedPatronContainer(GameItem* item);
    void ProceedSkin(GameItem* item, bool equipOnly);
    void ProceedAbility(GameItem* item);
    void ProceedPack(GameItem* item);
    void ProceedBonus(GameItem* item);
    void ProceedPowerUp(GameItem* item, bool equipOnly);
    void ProceedVehicle(GameItem* item);
    void EquipSkinInto(GameItemSkin* skin, Loadout& loadout, bool withoutUpdate);
    void UnequipSkinFrom(GameItemSkin* skin, Loadout& loadout, bool withAbility, bool withoutUpdate);
    void UpdateOneAccesory(StuffHelper* targetHelper, Loadout& targetLoadout, const std::string& key);
    void Redraw();
    static void LogBonuses(UpgradeList* upgradeValues);

    static inline Ref<StuffManager> instance_;
};

} // namespace game
