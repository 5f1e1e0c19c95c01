/*
 * Lends the weapons of one pooled case to one NPC at a time. Init prepares the weapons, moves the
 * two placeholders onto the NPC's hands and appends the weapons to the holder's list, and DeInit
 * undoes the last two. The calls have to come in pairs, because Init adds to the holder's list and
 * DeInit is what empties it.
 */
#include "combat/npc/smart/weapon_for_smart_humanoid_npc.h"

#include "combat/npc/base_npc.h"
#include "combat/npc/npc_links.h"
#include "combat/npc/smart/smart_humanoid_weapon_controller.h"
#include "combat/weapons/ranged_weapon.h"

namespace game {

void WeaponForSmartHumanoidNPC::WeaponsInitialize() {
    if (!weaponsFound_) {
        weaponsFound_ = true;
        weaponsInCase.clear();
        weaponsStartAmmo.clear();
        // The false leaves inactive children out, and the loop then switches each weapon off, so a
        // second scan would find none of them; weaponsFound_ keeps it to one.
        for (Weapon* weapon : GetComponentsInChildren<Weapon>(false)) {
            if (!weapon) continue;
            weaponsInCase.emplace_back(weapon);
            auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
            // A weapon that is not a gun still gets an entry, so index i means the same weapon in
            // both lists.
            weaponsStartAmmo.push_back(ranged ? ranged->AmmoOutOfCartridgeCount : 0);
            weapon->gameObject()->SetActive(false);
        }
        return;
    }
    for (size_t i = 0; i < weaponsInCase.size() && i < weaponsStartAmmo.size(); ++i)
        if (auto* ranged = dynamic_cast<RangedWeapon*>(weaponsInCase[i].get()))
            ranged->AmmoOutOfCartridgeCount = weaponsStartAmmo[i];
}

void WeaponForSmartHumanoidNPC::MovePlaceholder(GameObject* placeHolder, Transform* toTransform) {
    if (!placeHolder || !toTransform) return;
    Transform* moved = placeHolder->transform();
    const Vector3 position = moved->localPosition();
    const Quaternion rotation = moved->localRotation();
    const Vector3 scale = moved->localScale();
    moved->SetParent(toTransform, false);
    moved->set_localPosition(position);
    moved->set_localRotation(rotation);
    moved->set_localScale(scale);
}

void WeaponForSmartHumanoidNPC::Init(BaseNPC* controlledNPC, SmartHumanoidWeaponController* parentWeaponController) {
    WeaponsInitialize();
    SpecificNPCLinks* links = controlledNPC ? controlledNPC->SpecificNpcLinks.get() : nullptr;
    if (links) {
        if (GameObject* hand = links->RightHand.get()) MovePlaceholder(RightHandWeaponPlaceholder.get(), hand->transform());
        if (GameObject* hand = links->LeftHand.get()) MovePlaceholder(LeftHandWeaponPlaceholder.get(), hand->transform());
    }
    currentWeaponController = parentWeaponController;
    if (parentWeaponController)
        for (const Ref<Weapon>& weapon : weaponsInCase)
            if (weapon) parentWeaponController->Weapons.push_back(weapon);
}

void WeaponForSmartHumanoidNPC::DeInit() {
    // The list is emptied while the holder is still known; a holder already gone reads as null and
    // is skipped.
    if (SmartHumanoidWeaponController* holder = currentWeaponController.get()) holder->Weapons.clear();
    currentWeaponController = nullptr;
    MovePlaceholder(RightHandWeaponPlaceholder.get(), transform());
    MovePlaceholder(LeftHandWeaponPlaceholder.get(), transform());
}

} // namespace game
