#pragma once
#include "core/game.h"

namespace game {

// A point that respawns a pick-up or prop; the stash switches it with its sector.
class ObjectRespawner : public Behaviour {
    COMPONENT(ObjectRespawner)
};

} // namespace game
