#pragma once
// Turns a catalogue item into an effect on the hero. Here: weapons go into the hero's weapon
// slots (the empty slot of the weapon's kind), ammunition items refresh their reserve; every
// change refreshes the hero's stats and saves the loadout.
#include <string>

#include "core/game.h"

namespace game {

class GameItem;
class GameItemWeapon;
class WeaponController;

class StuffManager : public Behaviour {
    COMPONENT(StuffManager)
public:
    // The stored instance, or the one found in the scene (none when there is none).
    static StuffManager* Instance();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

    // The shop's start-up: becomes the instance, loads the saved loadout and equips it.
    void Init();
    // Puts every weapon of the loadout into its slot of the hero's weapon set (only putting on,
    // never toggling off). The loadout's clothes are not drawn: the hero has no skin slots.
    void EquipAll();

    // The entry point of equipping: with equipOnly false an item already equipped is taken off
    // again (a toggle); with true it is only put on.
    void EquipItem(GameItem* item, bool equipOnly);
    // Whether a purchase or gift may equip the item at once: a weapon when the hero's weapon set
    // has an empty slot of its kind (or onBuy).
    static bool CanEquipInstantly(const GameItem* item, bool onBuy);
    // Whether a loadout weapon slot holds the item; `key` is that slot's key ("" when none).
    static bool AlredyEquiped(const GameItem* item);
    static bool AlredyEquiped(const GameItem* item, std::string& key);

    // The slot dialogs' and EquipAll's weapon operations.
    void EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool equipOnly);
    void UnequipWeapon(const std::string& slotKey);
    // The hero's weapon set has no weapon in that slot.
    static bool WeaponSlotIsEmpty(int slotIndex);

    // The default hero's weapon holder, none without a hero.
    static WeaponController* HeroWeaponController();

private:
    void ProceedWeapon(GameItem* item, bool equipOnly);
    void ProceedPatronContainer(GameItem* item);

    static inline Ref<StuffManager> instance_;
};

} // namespace game
