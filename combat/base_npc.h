#pragma once
#include "core/game.h"

namespace game {

// A pooled NPC, the base of the humanoid NPCs. Humanoid NPCs list themselves in the
// stash's spawned-NPC list while they are out of the pool.
class BaseNPC : public Behaviour {
    COMPONENT(BaseNPC)
};

} // namespace game
