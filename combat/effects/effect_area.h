#pragma once
#include "core/game.h"

namespace game {

// A timed area effect placed in the city; the stash switches it with its sector.
class EffectArea : public Behaviour {
    COMPONENT(EffectArea)
};

} // namespace game
