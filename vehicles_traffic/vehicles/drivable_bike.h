#pragma once
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

// A bicycle, pedalled by its rider.
class DrivableBike : public DrivableVehicle {
    COMPONENT(DrivableBike)
public:
    VehicleType GetVehicleType() const override { return VehicleType::Bicycle; }
};

} // namespace game
