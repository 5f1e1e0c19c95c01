#pragma once
#include <vector>

#include "camera_input/modes/camera_mode.h"
#include "core/game.h"

namespace game {

// Placed on a scene object: the camera passes through its colliders, in every camera mode
// or only in the modes listed.
class IgnoreCollision : public Behaviour {
    COMPONENT(IgnoreCollision)
public:
    std::vector<CameraMode::Type> NeededCameraMods;

    // True with no modes listed, else whether the active camera mode is one of them.
    bool IsWorkingForCurrentCamera() const;
};

} // namespace game
