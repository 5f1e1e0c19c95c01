/*
 * Turns panel kinds into the names used in failure messages, and vehicle kinds into the panel
 * kinds that serve them.
 */
#include "camera_input/controls/controls_type.h"

namespace game {

const char* ControlsTypeName(ControlsType type) {
    switch (type) {
        case ControlsType::None: return "None";
        case ControlsType::Any: return "Any";
        case ControlsType::Character: return "Character";
        case ControlsType::OnFoot: return "OnFoot";
        case ControlsType::OnFly: return "OnFly";
        case ControlsType::Car: return "Car";
        case ControlsType::Tank: return "Tank";
        case ControlsType::Moto: return "Moto";
        case ControlsType::Bike: return "Bike";
        case ControlsType::Boat: return "Boat";
        case ControlsType::Copter: return "Copter";
        case ControlsType::Plane: return "Plane";
        case ControlsType::Mech: return "Mech";
    }
    // Reached only by a value outside the enumerators, such as 13 cast to the type. A new kind
    // needs its own case above or its messages will read "Unknown".
    return "Unknown";
}

std::optional<ControlsType> ControlsForVehicle(VehicleType vehicleType) {
    switch (vehicleType) {
        case VehicleType::Car: return ControlsType::Car;
        case VehicleType::Motorbike: return ControlsType::Moto;
        case VehicleType::Bicycle: return ControlsType::Bike;
        case VehicleType::Tank: return ControlsType::Tank;
        case VehicleType::Copter: return ControlsType::Copter;
        case VehicleType::Mech: return ControlsType::Mech;
        // Empty differs from ControlsType::None: the caller skips the switch, while None would be
        // looked up as a kind and throw if unregistered. No case gives Boat or Plane, so those
        // panels must be requested by type.
        default: return std::nullopt;
    }
}

} // namespace game
