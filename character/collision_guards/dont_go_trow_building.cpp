#include "character/collision_guards/dont_go_trow_building.h"

#include <cmath>

#include "character/collision_guards/dont_go_through_things.h"

namespace game {

bool DontGoTrowBuilding::InsideVolume(const Vector3& point) const {
    for (Collider* volume : GetComponents<Collider>()) {
        if (!volume->isTrigger() || !volume->enabled()) continue;
        Transform* t = volume->transform();
        if (Vector3::Distance(Physics::ClosestPoint(point, volume, t->position(), t->rotation()), point) < 1e-3f)
            return true;
    }
    return false;
}

void DontGoTrowBuilding::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    Transform* entering = other.transform();
    Vector3 candidate = entering->position();
    if (!std::isfinite(candidate.x) || !std::isfinite(candidate.y) || !std::isfinite(candidate.z)) {
        Debug::LogWarning("DontGoTrowBuilding: the entering position is not finite; nothing to probe from");
        return;
    }
    bool found = false;
    Vector3 lastPoint;
    for (int i = 0; i < MaxCandidates; ++i) {
        float step = static_cast<float>(Random::Range(5, 10));
        float angle = Random::Range(0.0f, 2.0f * Mathf::PI);
        candidate += Vector3(std::cos(angle), 0.0f, std::sin(angle)) * step;
        RaycastHit hit;
        if (!Physics::Raycast(candidate + Vector3(0, 10, 0), Vector3(0, -1000, 0), hit, Mathf::Infinity,
                              Physics::AllLayers, QueryTriggerInteraction::Ignore))
            continue;   // nothing below: no surface to stand on
        // A ray that starts inside the building passes through it to the floor under it:
        // a point inside this volume is no way out.
        if (InsideVolume(hit.point)) continue;
        found = true;
        lastPoint = hit.point;
        if (hit.collider && hit.collider->gameObject()->layer == GroundLayer) break;
    }
    if (!found) {
        // No probe found a way out: set the body on top of the volume instead.
        Bounds box;
        bool any = false;
        for (Collider* volume : GetComponents<Collider>()) {
            if (!volume->isTrigger()) continue;
            box = volume->bounds();
            any = true;
            break;
        }
        Vector3 p = entering->position();
        lastPoint = any ? Vector3(p.x, box.max().y, p.z) : p;
        Debug::LogWarning("DontGoTrowBuilding: no probe found the ground; the body is set on top of the volume");
    }
    Vector3 placed = lastPoint + Vector3(0, 1, 0);
    entering->set_position(placed);
    if (Rigidbody* body = other.attachedRigidbody()) body->set_position(placed);
    // The move out is a teleport, not a pass through the walls.
    if (auto* guard = entering->GetComponent<DontGoThroughThings>()) guard->SetPrevPostion(placed + guard->offset);
}

} // namespace game
