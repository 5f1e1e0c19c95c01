#pragma once
#include <vector>

#include "core/game.h"

namespace game {

// Lists the wheel colliders of a vehicle that steer.
class SteeringWheels : public Behaviour {
    COMPONENT(SteeringWheels)
public:
    std::vector<Ref<WheelCollider>> Wheels;
};

} // namespace game
