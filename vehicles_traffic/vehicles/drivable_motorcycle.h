#pragma once
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

class BikeTrigger;
class MotorcycleGunController;

// A motorcycle: a drivable vehicle on two wheels that leans into turns. While the hero
// rides, the rider trigger is on and the rider's gun is taken from the pool; an AI rider is
// knocked off by a hit with an owner or a collision with a normal speed above 5; the hero
// falls off by the controller's rules.
class DrivableMotorcycle : public DrivableVehicle {
    COMPONENT(DrivableMotorcycle)
public:
    static constexpr float SpeedForDrop = 5.0f;
    static constexpr float DamageForDropMultipler = 0.003f;

    // editor values
    Ref<Transform> DriverStatPoint;
    Ref<game::BikeTrigger> BikeTrigger;
    Ref<MotorcycleGunController> GunController;   // the gun's template
    // run-time state
    Ref<MotorcycleGunController> gunControll;     // the gun taken from the pool

    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
    bool HasExitAnimation() const override { return true; }
    bool HasEnterAnimation() const override { return true; }
    bool IsControlsPlayerAnimations() const override { return false; }
    void ApplyStabilization(float force) override { (void)force; }
    void OnDriverStatusDamageEvent(float damage, HitEntity* owner) override;
    void SetDummyDriver(game::DummyDriver* newDriver) override;
    void Init() override;
    void DeInit() override;
    bool IsAbleToEnter() override;
    void ConstraintsSetup(bool isin) override;
    void Drive(Player* newDriver) override;
    void SteerStabilization(float steer) override;
    void GetOut() override;
    void StopVehicle() override;
    void OnCollisionSpecific(const Collision& col) override;
    Vector3 GetExitPosition(bool toLeft) override;
    bool IsDoorBlockedOffset(int blockedLayerMask, Transform* driverTransform, Vector3& offset,
                             bool horizontalCheckOnly) override;

    // The collision handler: the base's damage and sounds, then the rider's fall.
    void OnCollisionEnter(const Collision& c) override;

private:
    void ReturnGun();
    void KnockOffAiRider(HitEntity* disturber, const Vector3& direction);
    void OnOwnReturn(GameObject* poolingObject);
    void OnRiderReturned(GameObject* poolingObject);
    Ref<DriverStatus> hookedStatus_;
    EventToken riderDamageToken_ = 0;
};

} // namespace game
