#pragma once
#include "core/game.h"

namespace game {

// An audio component that does nothing on any call.
class AudioSystem : public Behaviour {
    COMPONENT(AudioSystem)
};

} // namespace game
