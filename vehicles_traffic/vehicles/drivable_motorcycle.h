#pragma once
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

// A motorcycle: a drivable vehicle on two wheels that leans into turns.
class DrivableMotorcycle : public DrivableVehicle {
    COMPONENT(DrivableMotorcycle)
public:
    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
};

} // namespace game
