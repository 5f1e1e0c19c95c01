// The hero's weapon slots: the fists, a melee slot, a side arm, a main gun, a heavy gun and a
// universal slot, each parked on its own placeholder in the hero's hand; the new hero starts
// with the fists, the bat and the pistol.
#include "combat/weapons/weapon_controller.h"
#include "content/templates/weapons.h"
#include "progression/items/game_item_weapon.h"

namespace content {

using namespace game;

namespace {

// The scene's weapon template of that name, built with its catalogue item the first time (a
// scene that builds a second hero shares the first one's templates and items).
GameObject* WeaponTemplate(Scene& scene, const char* name, GameObject* (*build)(Scene&), int id) {
    if (GameObject* existing = scene.FindTemplate(name)) return existing;
    GameObject* weapon = build(scene);
    WeaponItem(weapon, id);
    return weapon;
}

} // namespace

void BuildHeroWeaponSet(Scene& scene, WeaponController& holder, Transform* hand) {
    GameObject* fists = WeaponTemplate(scene, "Fists", BuildFistsTemplate, weapon_ids::Fists);
    GameObject* bat = WeaponTemplate(scene, "Bat", BuildBatTemplate, weapon_ids::Bat);
    GameObject* pistol = WeaponTemplate(scene, "Pistol", BuildPistolTemplate, weapon_ids::Pistol);
    WeaponTemplate(scene, "Shotgun", BuildShotgunTemplate, weapon_ids::Shotgun);
    WeaponTemplate(scene, "Rifle", BuildRifleTemplate, weapon_ids::Rifle);
    WeaponTemplate(scene, "Minigun", BuildMinigunTemplate, weapon_ids::Minigun);

    // Without a hand bone the placeholders sit on the body: the melee weapons at its origin
    // (their strikers are placed relative to the body), the guns held in front of the right
    // shoulder.
    const Vector3 body = Vector3::zero;
    const Vector3 shoulder(0.25f, 1.35f, 0.35f);
    const struct {
        WeaponSlotTypes type;
        const char* placeholder;
        GameObject* start;
        Vector3 onBody;
    } slots[] = {
        {WeaponSlotTypes::None, "FistsPlaceholder", fists, body},
        {WeaponSlotTypes::Melee, "MeleePlaceholder", bat, body},
        {WeaponSlotTypes::Additional, "AdditionalPlaceholder", pistol, shoulder},
        {WeaponSlotTypes::Main, "MainPlaceholder", nullptr, shoulder},
        {WeaponSlotTypes::Heavy, "HeavyPlaceholder", nullptr, shoulder},
        {WeaponSlotTypes::Universal, "UniversalPlaceholder", nullptr, shoulder},
    };
    holder.WeaponSet.Slots.clear();
    for (const auto& s : slots) {
        WeaponSlot slot;
        slot.WeaponSlotType = s.type;
        slot.Placeholder = GameObject::Create(s.placeholder, hand ? hand : holder.transform());
        if (!hand) slot.Placeholder->transform()->set_localPosition(s.onBody);
        if (s.start) slot.WeaponPrefab = s.start->GetComponent<Weapon>();
        holder.WeaponSet.Slots.push_back(slot);
    }
    holder.StartWeapon = fists->GetComponent<Weapon>();
}

} // namespace content
