/*
 * Borrows vehicle guns from the object pool and hands them back. Take prepares a weapon
 * completely, whereas TakeController merely attaches the copy, and its caller must initialise it.
 * Give undoes Take and falls back to destroying the object.
 */
#include "vehicles_traffic/guns/pooled_gun.h"

#include <string>

#include "combat/weapons/ranged_weapon.h"
#include "core/pool/pool_manager.h"

namespace game::pooled_gun {

RangedWeapon* Take(RangedWeapon* prefab, Transform* mount, Transform* muzzle, HitEntity* owner, const char* what) {
    if (!prefab || !mount) {
        Debug::LogWarning(std::string(what) + ": no " + (prefab ? "mount point" : "weapon template") +
                          "; that gun is left out");
        return nullptr;
    }
    // A Failure thrown by the pool is not caught here, unlike in TakeController, and reaches the
    // caller.
    RangedWeapon* weapon = PoolManager::Instance().GetFromPool(prefab);
    if (!weapon) return nullptr;
    weapon->transform()->SetParent(mount, false);
    weapon->transform()->set_localPosition(Vector3::zero);
    weapon->transform()->set_localRotation(Quaternion::identity);
    if (muzzle) weapon->Muzzle = muzzle;
    weapon->Init();
    if (owner) weapon->set_WeaponOwner(owner);
    return weapon;
}

// The vehicle must not be null, since its name is used for the log and its transform becomes the
// parent.
GameObject* TakeController(GameObject* prefab, Transform* vehicle) {
    GameObject* gun = nullptr;
    try {
        gun = PoolManager::Instance().GetFromPool(prefab);
    } catch (const Failure& failure) {
        Debug::LogError(vehicle->gameObject()->name + ": no gun controller: " + failure.what());
    }
    if (!gun) return nullptr;
    gun->transform()->SetParent(vehicle, false);
    gun->transform()->set_localPosition(Vector3::zero);
    gun->transform()->set_localRotation(Quaternion::identity);
    return gun;
}

// Accepts null, so a caller may pass on a gun it never got. Clearing the events keeps this drive's
// subscribers from being called during the next one.
void Give(RangedWeapon* weapon) {
    if (!weapon) return;
    weapon->DeInit();
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    if (!PoolManager::Instance().ReturnToPool(weapon)) Object::Destroy(weapon->gameObject());
}

} // namespace game::pooled_gun
