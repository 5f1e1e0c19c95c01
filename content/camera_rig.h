#pragma once
#include <functional>

#include "core/game.h"

namespace content {

// The game camera's rig under the root "GameCamera": the main camera, the camera
// collision with its parameter sets, one object per camera mode the game activates (each
// with its parameter sets), the camera input, and the camera manager with the effect
// manager, following `target`. Returns the root.
platform::GameObject* BuildCameraRig(platform::Transform* target);
// The same rig with more mode objects, placed under the root by addModes before the camera
// manager wakes and registers the modes it finds there (the camera package's samples).
platform::GameObject* BuildCameraRig(platform::Transform* target,
                                     const std::function<void(platform::GameObject* root)>& addModes);

// The demo hero's framing of the third-person camera: its parameter sets come from the
// text asset "camera/HeroThirdPersonConfig", which looks at a point half a metre to the
// right of the hero at his waist, so the crosshair's ray passes beside him (never through
// him, whatever the pitch) and meets people and cars ahead. Call before the rig wakes
// (while its scene is being built).
void UseHeroCameraSets(platform::GameObject* rig);

} // namespace content
