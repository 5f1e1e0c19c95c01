#pragma once
#include "core/game.h"

namespace game {

// Marks a collider (normally the hero's) as one that sets camera events off.
class CameraTrigger : public Behaviour {
    COMPONENT(CameraTrigger)
};

} // namespace game
