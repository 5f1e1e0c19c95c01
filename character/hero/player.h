#pragma once
#include "core/game.h"

namespace game {

// The hero.
class Player : public Behaviour {
    COMPONENT(Player)
};

} // namespace game
