#include "camera_input/camera/camera_manager.h"

namespace game {

CameraManager* CameraManager::Instance() {
    if (CameraManager* stored = instance_.get()) return stored;
    instance_ = FindObjectOfType<CameraManager>();
    return instance_.get();
}

void CameraManager::Awake() { instance_ = this; }

} // namespace game
