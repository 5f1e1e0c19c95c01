#pragma once
#include <vector>

#include "core/game.h"

namespace game {

// The markers of a vehicle: its centre of mass, the seats and the places to get in and out.
struct VehiclePointsContainer {
    Ref<Transform> CenterOfMass;
    Ref<Transform> DriverPosition;
    Ref<Transform> TrafficDriverPosition;
    // [0] and [1] the two doors (see DrivableVehicle::GetExitPosition), [3] the entry that
    // pulls a driver out.
    std::vector<Ref<Transform>> EnterFromPositions;
    Ref<Transform> JumpOutPosition;
};

} // namespace game
