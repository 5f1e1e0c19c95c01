#include "camera_input/utils/debug.h"

namespace game::utils {

void Debug::SetActive(GameObject* obj, bool status) {
    if (obj) obj->SetActive(status);
}

bool Debug::IsActive(const GameObject* obj) { return obj && obj->activeSelf(); }

void Debug::SetActiveRecursively(GameObject* obj, bool status) {
    if (!obj) return;
    for (Transform* child : std::vector<Transform*>(obj->transform()->children()))
        SetActiveRecursively(child->gameObject(), status);
    obj->SetActive(status);
}

void Debug::Destroy(Object* obj, bool /*allowDestroyingAssets*/) {
    if (obj) Object::Destroy(obj);
}

void Debug::Assert(bool condition, const std::string& message) {
    if (!condition) platform::Debug::LogError("Assert! " + message);
}

void Debug::Log(const std::string& text) { platform::Debug::Log(text); }

} // namespace game::utils
