#pragma once
#include "core/game.h"

namespace game {

// The traffic AI that drives a vehicle along the road graph.
class TrafficDriver : public Behaviour {
    COMPONENT(TrafficDriver)
};

} // namespace game
