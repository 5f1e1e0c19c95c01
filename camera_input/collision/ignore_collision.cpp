/*
 * Decides whether an object's IgnoreCollision applies now, by looking up the active camera mode's
 * type in NeededCameraMods.
 */
#include "camera_input/collision/ignore_collision.h"

#include <algorithm>

#include "camera_input/camera/camera_manager.h"

namespace game {

bool IgnoreCollision::IsWorkingForCurrentCamera() const {
    if (NeededCameraMods.empty()) return true;
    CameraManager* manager = CameraManager::Instance();
    CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr;
    // With modes listed but no active mode to compare, the object is not ignored.
    if (!mode) return false;
    return std::find(NeededCameraMods.begin(), NeededCameraMods.end(), mode->ModeType()) != NeededCameraMods.end();
}

} // namespace game
