#include "camera_input/camera/camera_manager.h"

namespace game {

CameraManager* CameraManager::Instance() {
    if (CameraManager* stored = instance_.get()) return stored;
    instance_ = FindObjectOfType<CameraManager>();
    return instance_.get();
}

void CameraManager::Awake() {
    instance_ = this;
    // Unset in the editor: the camera on the manager's own object, else the scene's main one.
    if (!VelmoCamera) VelmoCamera = GetComponent<Camera>();
    if (!VelmoCamera) VelmoCamera = Camera::main();
}

} // namespace game
