// The hero's weapon slots: the fists, a melee slot, a side arm, a main gun, a heavy gun and a
// universal slot, each parked on its own placeholder in the hero's hand; the new hero starts
// with the fists, the bat and the pistol.
#include "combat/weapons/weapon_controller.h"
#include "content/templates/weapons.h"
#include "progression/items/game_item_weapon.h"

namespace content {

using namespace game;

void BuildHeroWeaponSet(Scene& scene, WeaponController& holder, Transform* hand) {
    GameObject* fists = BuildFistsTemplate(scene);
    GameObject* bat = BuildBatTemplate(scene);
    GameObject* pistol = BuildPistolTemplate(scene);
    GameObject* shotgun = BuildShotgunTemplate(scene);
    GameObject* rifle = BuildRifleTemplate(scene);
    GameObject* minigun = BuildMinigunTemplate(scene);
    WeaponItem(fists, weapon_ids::Fists);
    WeaponItem(bat, weapon_ids::Bat);
    WeaponItem(pistol, weapon_ids::Pistol);
    WeaponItem(shotgun, weapon_ids::Shotgun);
    WeaponItem(rifle, weapon_ids::Rifle);
    WeaponItem(minigun, weapon_ids::Minigun);

    const struct {
        WeaponSlotTypes type;
        const char* placeholder;
        GameObject* start;
    } slots[] = {
        {WeaponSlotTypes::None, "FistsPlaceholder", fists},
        {WeaponSlotTypes::Melee, "MeleePlaceholder", bat},
        {WeaponSlotTypes::Additional, "AdditionalPlaceholder", pistol},
        {WeaponSlotTypes::Main, "MainPlaceholder", nullptr},
        {WeaponSlotTypes::Heavy, "HeavyPlaceholder", nullptr},
        {WeaponSlotTypes::Universal, "UniversalPlaceholder", nullptr},
    };
    holder.WeaponSet.Slots.clear();
    for (const auto& s : slots) {
        WeaponSlot slot;
        slot.WeaponSlotType = s.type;
        slot.Placeholder = GameObject::Create(s.placeholder, hand ? hand : holder.transform());
        if (s.start) slot.WeaponPrefab = s.start->GetComponent<Weapon>();
        holder.WeaponSet.Slots.push_back(slot);
    }
    holder.StartWeapon = fists->GetComponent<Weapon>();
}

} // namespace content
