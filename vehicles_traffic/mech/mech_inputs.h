#pragma once
#include "core/game.h"

namespace game {

// What the walking machine's driver asks for on one step.
struct MechInputs {
    Vector3 camMove = Vector3::zero;
    Vector2 move = Vector2::zero;
    Vector3 lookPos = Vector3::zero;
    bool right90 = false;
    bool left90 = false;
    bool rotate180 = false;
    bool fire = false;
};

} // namespace game
