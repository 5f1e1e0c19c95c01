// The hero's weapon slots: the fists, a melee slot, a side arm, a main gun, a heavy gun and a
// universal slot, each parked on its own placeholder in the hero's hand; the new hero starts
// with the fists, the bat and the pistol.
#include "character/ik/ik_point_on_gun.h"
#include "combat/weapons/weapon_controller.h"
#include "content/templates/projectiles.h"
#include "content/templates/weapons.h"
#include "progression/items/game_item_weapon.h"

namespace content {

using namespace game;

namespace {

// The left hand's grip on a two-handed hold: the point the hand takes on the gun and the point
// its elbow is drawn to, in the gun's frame. While the gun is shown and the hero aims, his left
// hand holds it there.
void AddLeftHandGrip(GameObject* gun, const Vector3& grip, const Vector3& elbow) {
    if (!gun || gun->transform()->Find("LeftHandGrip")) return;
    GameObject* point = GameObject::Create("LeftHandGrip", gun->transform());
    point->transform()->set_localPosition(grip);
    GameObject* hint = GameObject::Create("LeftElbowHint", gun->transform());
    hint->transform()->set_localPosition(elbow);
    point->AddComponent<IKAnimation::IKPointOnGun>()->LeftHandHintOnWeapon = hint->transform();
}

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
    GameObject* shotgun = WeaponTemplate(scene, "Shotgun", BuildShotgunTemplate, weapon_ids::Shotgun);
    GameObject* rifle = WeaponTemplate(scene, "Rifle", BuildRifleTemplate, weapon_ids::Rifle);
    GameObject* minigun = WeaponTemplate(scene, "Minigun", BuildMinigunTemplate, weapon_ids::Minigun);
    WeaponTemplate(scene, "RPG", BuildRpgTemplate, weapon_ids::Rpg);
    WeaponTemplate(scene, "Launcher", BuildGrenadeLauncherTemplate, weapon_ids::GrenadeLauncher);
    // The guns are held in both hands: the pistol under its grip, the long guns at the fore-end.
    AddLeftHandGrip(pistol, Vector3(0, -0.05f, 0.02f), Vector3(-0.3f, -0.2f, -0.2f));
    AddLeftHandGrip(shotgun, Vector3(0, -0.03f, 0.35f), Vector3(-0.35f, -0.25f, 0.1f));
    AddLeftHandGrip(rifle, Vector3(0, -0.03f, 0.3f), Vector3(-0.35f, -0.25f, 0.05f));
    AddLeftHandGrip(minigun, Vector3(-0.1f, 0.1f, 0.25f), Vector3(-0.4f, -0.2f, 0.0f));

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
