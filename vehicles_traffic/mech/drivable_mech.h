#pragma once
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

class MechAnimationController;

// A walking machine: a vehicle that walks by the root motion of its animator instead of on
// wheels. It stands up when the hero gets in and sits down when he leaves; while driven its
// body cannot tip over (rotations about x and z are frozen) and it carries its gun controller,
// taken from the pool by GunControllerPrefab.
class DrivableMech : public DrivableVehicle {
    COMPONENT(DrivableMech)
public:
    // editor values
    Ref<GameObject> GunControllerPrefab;
    Ref<MechAnimationController> AnimationController;   // found on the same object at Init when unset
    Ref<GameObject> mainTarget;
    Ref<GameObject> rotatedPart;
    Ref<GameObject> testObject;
    Ref<CapsuleCollider> mainCollider;
    Ref<Transform> fixCameraTarget;
    Ref<GameObject> LasergunPoint1;
    Ref<GameObject> LasergunPoint2;
    Ref<GameObject> LauncherPoint1;

    // state
    Ref<GameObject> gunControll;

    VehicleType GetVehicleType() const override { return VehicleType::Mech; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    void Init() override;
    void DeInit() override;
    void Drive(Player* newDriver) override;
    void GetOut() override;
    // Rotations about x and z frozen, or nothing frozen.
    void FreezeRotation(bool freeze);

private:
    void ReturnGunController();
};

} // namespace game
