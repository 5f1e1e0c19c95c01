#pragma once
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

// A tank, on tracks, with a turret.
class DrivableTank : public DrivableVehicle {
    COMPONENT(DrivableTank)
public:
    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
};

} // namespace game
