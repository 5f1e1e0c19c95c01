#pragma once
#include "core/game.h"

namespace game {

// The base of every drivable vehicle.
class DrivableVehicle : public Behaviour {
    COMPONENT(DrivableVehicle)
};

} // namespace game
