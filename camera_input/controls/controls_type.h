#pragma once
#include <optional>

#include "vehicles_traffic/vehicles/vehicle_type.h"

namespace game {

// The kinds of control panel: the hero's (on foot and flying, with sub-panels) and one per
// kind of vehicle with its own controls.
enum class ControlsType {
    None = 0,
    Any = 1,
    Character = 2,
    OnFoot = 3,
    OnFly = 4,
    Car = 5,
    Tank = 6,
    Moto = 7,
    Bike = 8,
    Boat = 9,
    Copter = 10,
    Plane = 11,
    Mech = 12,
};

const char* ControlsTypeName(ControlsType type);

// The panel of a vehicle kind; none for kinds without a panel of their own.
std::optional<ControlsType> ControlsForVehicle(VehicleType vehicleType);

} // namespace game
