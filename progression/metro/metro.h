#pragma once
// A metro station's entrance: the hero standing in its trigger may take the subway from here.
#include "core/game.h"

namespace game {

class Metro : public Behaviour {
    COMPONENT(Metro)
};

} // namespace game
