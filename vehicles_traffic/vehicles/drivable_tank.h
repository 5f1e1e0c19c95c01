#pragma once
#include <vector>

#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

class TankGunController;

// A tank, on tracks, with a turret: its rigs for the controller and the gun, the gun taken
// from the pool while the hero drives, and the people it runs into crushed for 100.
class DrivableTank : public DrivableVehicle {
    COMPONENT(DrivableTank)
public:
    static constexpr float CrushDamage = 100.0f;

    // editor values: the tracks' rigs
    std::vector<Ref<Transform>> WheelTransformLeft, WheelTransformsRight;
    std::vector<Ref<WheelCollider>> WheelCollidersLeft, WheelCollidersRight;
    std::vector<Ref<Transform>> UselessGearTransformsLeft, UselessGearTransformsRight;
    std::vector<Ref<Transform>> TrackBoneTransformsLeft, TrackBoneTransformsRight;
    Ref<Renderer> TrackObjectLeft, TrackObjectRight;
    Ref<Transform> ExhaustGasPoint;
    // the gun
    Ref<Transform> Tower;
    Ref<Transform> MainGun;
    Ref<Transform> MainGunOut;
    Ref<TankGunController> GunController;   // the gun's template
    Ref<TankGunController> gunControll;     // the gun taken from the pool

    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return false; }
    void Drive(Player* newDriver) override;
    void GetOut() override;
    void DeInit() override;
    // A person hit above the impact speed takes 100 collision damage from the driver.
    void OnCollisionSpecific(const Collision& col) override;

private:
    void ReturnGun();
};

} // namespace game
