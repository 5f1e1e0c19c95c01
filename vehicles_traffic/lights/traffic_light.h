#pragma once
#include "core/game.h"

namespace game {

// A traffic light at a crossing; the stash switches it with its sector.
class TrafficLight : public Behaviour {
    COMPONENT(TrafficLight)
};

} // namespace game
