#pragma once
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

// A helicopter.
class DrivableHelicopter : public DrivableVehicle {
    COMPONENT(DrivableHelicopter)
public:
    VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    // Its controller's grounded flag; true without a helicopter controller.
    bool IsGrounded() const { return Grounded; }
    bool Grounded = true;
};

} // namespace game
