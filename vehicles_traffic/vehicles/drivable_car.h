#pragma once
#include <vector>

#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

class SteeringWheels;

// A car: a drivable vehicle on wheel colliders, with doors animated by its pooled interior
// and the anti-roll torque that its controller asks for.
class DrivableCar : public DrivableVehicle {
    COMPONENT(DrivableCar)
public:
    static constexpr float OtherInteriorDoorTime = 1.0f;

    // editor values
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

    // state
    Ref<SteeringWheels> steeringWheels;
    Ref<game::VehicleSpecific> vehicleSpecific;   // the interior out for a door animation
    bool whileDoorOpenLock = false;
    std::vector<Ref<WheelCollider>> wheels;

    // overrides
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    void ApplyStabilization(float force) override;
    void CheckLocationOnGround() override;
    void Awake() override;
    void DeInit() override;
    bool IsAbleToEnter() override;
    void Drive(Player* newDriver) override;
    void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) override;

private:
    void ReturnDoorInterior();
    void OnDoorInteriorReturned(GameObject* poolingObject);
    Routine DoorRoutine(float time);
};

} // namespace game
