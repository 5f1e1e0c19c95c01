#pragma once
#include "core/game.h"

namespace game {

// Marks the colliders of the hero's body; a quest's vehicle point reacts only to them.
class CharacterSource : public Behaviour {
    COMPONENT(CharacterSource)
};

} // namespace game
