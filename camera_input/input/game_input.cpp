/*
 * Holds what the input presets share: the filter setup, the guarded write to a table slot and the
 * search for a world point under the pointer.
 */
#include "camera_input/input/game_input.h"

#include <algorithm>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/collision/camera_collision.h"

namespace game {

void GameInput::Awake() {
    // The stick filter gives older samples more weight (0.6 against 0.5), so it smooths more and
    // follows more slowly.
    mouseFilter = InputFilter(10, 0.5f);
    padFilter = InputFilter(10, 0.6f);
    resetInputArray_ = true;
}

void GameInput::SetInput(Table& inputs, InputType type, const InputManager::Value& value) {
    InputManager::Input& slot = inputs[static_cast<size_t>(type)];
    // A disabled slot keeps its former value and validity.
    if (!slot.Enabled) return;
    slot.Value = value;
    slot.Valid = true;
}

bool GameInput::FindWaypointPosition(const Vector2& mousePos, Vector3& pos) {
    pos = Vector3::zero;
    CameraManager* manager = CameraManager::Instance();
    const Camera* camera = manager ? manager->VelmoCamera.get() : nullptr;
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Vector3(mousePos.x, mousePos.y, 0.0f));
    std::vector<RaycastHit> hits = Physics::RaycastAll(ray);
    if (hits.empty()) return false;
    // The loop takes the first match, so the hits must run from near to far.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    const CameraCollision* collision = CameraCollision::Instance();
    for (const RaycastHit& hit : hits) {
        const Collider* collider = hit.collider.get();
        if (!collider) continue;
        // Without a CameraCollision instance the colliders are classified with empty names
        // instead.
        const auto kind = collision ? collision->GetCollisionClass(collider)
                                    : ViewCollision::GetCollisionClass(collider, "", "");
        if (kind == ViewCollision::CollisionClass::Collision) {
            pos = hit.point;
            break;
        }
    }
    return true;
}

} // namespace game
