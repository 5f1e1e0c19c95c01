#include "camera_input/camera_manager.h"

namespace game {

CameraManager* CameraManager::Instance() {
    if (!instance) instance = FindObjectOfType<CameraManager>();
    return instance.get();
}

void CameraManager::Awake() {
    // Unset in the editor: the camera on the manager's own object, else the scene's main one.
    if (!VelmoCamera) VelmoCamera = GetComponent<Camera>();
    if (!VelmoCamera) VelmoCamera = Camera::main();
}

} // namespace game
