/*
 * Reports the mech vehicle type and leaves the other behaviour to the base vehicle.
 */
#pragma once
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

// A walking machine.
class DrivableMech : public DrivableVehicle {
    COMPONENT(DrivableMech)
public:
    VehicleType GetVehicleType() const override { return VehicleType::Mech; }
};

} // namespace game
