#pragma once
#include "core/game.h"

namespace game {

// The host of the touch layouts drawn over the game on a device. The input manager
// fetches it under the camera root and switches it on when the game runs on a device.
class MobileControls : public Behaviour {
    COMPONENT(MobileControls)
};

} // namespace game
