#pragma once
#include "core/utils/base_list_scriptable.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

// A list asset of vehicles (the traffic spawned in the current scene, vehicle templates).
class VehicleListScriptable : public BaseListScriptable<DrivableVehicle> {};

} // namespace game
