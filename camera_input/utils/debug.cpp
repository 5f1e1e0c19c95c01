/*
 * Helpers that switch scene objects on and off, find their centre and pass messages to the
 * platform log. Those that take an object accept null: the switches do nothing, IsActive answers
 * false and GetCentroid gives zero.
 */
#include "camera_input/utils/debug.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace game::utils {

void Debug::SetActive(GameObject* obj, bool status) {
    if (obj) obj->SetActive(status);
}

bool Debug::IsActive(const GameObject* obj) { return obj && obj->activeSelf(); }

void Debug::SetActiveRecursively(GameObject* obj, bool status) {
    if (!obj) return;
    // Walks a copy of the child list, because switching an object can run code that changes the
    // original during the loop.
    for (Transform* child : std::vector<Transform*>(obj->transform()->children()))
        SetActiveRecursively(child->gameObject(), status);
    obj->SetActive(status);
}

void Debug::SetVisible(GameObject* obj, bool status, bool includeInactive) {
    if (!obj) return;
    for (auto* renderer : obj->GetComponentsInChildren<MeshRenderer>(includeInactive)) renderer->set_enabled(status);
    for (auto* renderer : obj->GetComponentsInChildren<SkinnedMeshRenderer>(includeInactive))
        renderer->set_enabled(status);
}

void Debug::EnableCollider(GameObject* obj, bool status) {
    if (!obj) return;
    // Passing true also reaches colliders on inactive children, so they have the right setting
    // once activated.
    for (auto* collider : obj->GetComponentsInChildren<Collider>(true)) collider->set_enabled(status);
}

Vector3 Debug::GetCentroid(GameObject* obj) {
    if (!obj) return Vector3::zero;
    const auto renderers = obj->GetComponentsInChildren<MeshRenderer>();
    if (!renderers.empty()) {
        Vector3 sum = Vector3::zero;
        for (auto* renderer : renderers) sum += renderer->bounds().center;
        // Each renderer counts the same whatever its size: centres at x = 0 and x = 4 give x = 2.
        return sum / static_cast<float>(renderers.size());
    }
    if (auto* skinned = obj->GetComponentInChildren<SkinnedMeshRenderer>()) return skinned->bounds().center;
    return obj->transform()->position();
}

void Debug::Destroy(Object* obj, bool /*allowDestroyingAssets*/) {
    if (obj) Object::Destroy(obj);
}

void Debug::Assert(bool condition, const std::string& message) {
    if (!condition) platform::Debug::LogError("Assert! " + message);
}

void Debug::Log(const std::string& text) { platform::Debug::Log(text); }

} // namespace game::utils
