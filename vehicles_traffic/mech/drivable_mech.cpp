/*
 * Ties a walking machine's body and gun controller to its driver's stay. Drive runs the base
 * boarding, freezes the body's tipping axes and sets up a gun controller held in gunControll.
 * GetOut undoes both, and DeInit gives back a controller that is still held. Both exits go through
 * ReturnGunController, which may therefore run with nothing to return.
 */
#include "vehicles_traffic/mech/drivable_mech.h"

#include "character/hero/player.h"
#include "core/pool/pool_manager.h"
#include "vehicles_traffic/guns/mech_gun_controller.h"
#include "vehicles_traffic/guns/pooled_gun.h"
#include "vehicles_traffic/mech/mech_animation_controller.h"

namespace game {

void DrivableMech::Init() {
    DrivableVehicle::Init();
    if (Rigidbody* body = MainRigidbody()) body->ResetInertiaTensor();
    if (!AnimationController) AnimationController = GetComponent<MechAnimationController>();
}

void DrivableMech::DeInit() {
    DrivableVehicle::DeInit();
    ReturnGunController();
    if (Rigidbody* body = MainRigidbody()) body->ResetInertiaTensor();
}

void DrivableMech::Drive(Player* newDriver) {
    DrivableVehicle::Drive(newDriver);
    FreezeRotation(true);
    // A controller already held is kept, so driving again without getting out takes no second one.
    if (!GunControllerPrefab || gunControll) return;
    GameObject* gun = pooled_gun::TakeController(GunControllerPrefab.get(), transform());
    if (!gun) return;
    // Stored before the component check below, so even a gun without MechGunController goes back
    // through ReturnGunController.
    gunControll = gun;
    auto* guns = gun->GetComponent<MechGunController>();
    if (!guns) {
        Debug::LogError(gameObject()->name + ": the gun controller template has no MechGunController");
        return;
    }
    const auto at = [](const Ref<GameObject>& point) { return point ? point->transform() : nullptr; };
    guns->Init(this, newDriver, at(LauncherPoint1), at(LasergunPoint1), at(LasergunPoint2));
}

void DrivableMech::GetOut() {
    DrivableVehicle::GetOut();
    FreezeRotation(false);
    ReturnGunController();
}

void DrivableMech::FreezeRotation(bool freeze) {
    Rigidbody* body = MainRigidbody();
    if (!body) return;
    body->set_constraints(freeze ? RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ
                                 : RigidbodyConstraints::None);
}

void DrivableMech::ReturnGunController() {
    GameObject* gun = gunControll.get();
    // Cleared first, so GetOut followed by DeInit gives the same gun back once.
    gunControll = nullptr;
    if (!gun) return;
    if (auto* guns = gun->GetComponent<MechGunController>()) guns->DeInit();
    bool returned = false;
    try {
        returned = PoolManager::Instance().ReturnToPool(gun);
    } catch (const Failure&) {
    }
    // A refusal and a Failure end alike: the gun is destroyed rather than left in the scene.
    if (!returned) Destroy(gun);
}

} // namespace game
