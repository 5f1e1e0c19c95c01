#pragma once
#include "core/game.h"

namespace game {

// Placed on a scene object: the camera sees through it and fades it while it stands
// between the camera and the hero.
class TransparentCollision : public Behaviour {
    COMPONENT(TransparentCollision)
};

} // namespace game
