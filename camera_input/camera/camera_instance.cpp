/*
 * Looks up the camera root object, creating it when the scene has none, and remembers it for later
 * calls.
 */
#include "camera_input/camera/camera_instance.h"

namespace game {

GameObject* CameraInstance::GetCameraRoot() {
    if (GameObject* cached = root_.get()) return cached;
    GameObject* found = GameObject::Find(RootName);
    if (!found) found = GameObject::Create(RootName);
    root_ = found;
    return found;
}

} // namespace game
