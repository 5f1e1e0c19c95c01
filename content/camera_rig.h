#pragma once
#include "core/game.h"

namespace content {

// The game camera's rig under the root "GameCamera": the main camera, the camera
// collision with its parameter sets, one object per camera mode the game activates (each
// with its parameter sets), the camera input, and the camera manager with the effect
// manager, following `target`. Returns the root.
platform::GameObject* BuildCameraRig(platform::Transform* target);

} // namespace content
