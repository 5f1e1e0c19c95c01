#pragma once
// Marks a ragdoll bone for explosions.
#include "core/game.h"

namespace game {

class RagdollMark : public Behaviour {
    COMPONENT(RagdollMark)
};

} // namespace game
