/*
 * Three independent developer aids for physics: a query load generator, an overlap logger and a
 * matrix source for drawing a collider.
 */
#include "character/debug/physics_probes.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"

namespace game {

void TestOverlapLineCast::Update() {
    Transform* target = Target.get();
    if (!target) return;
    const Vector3 from = transform()->position();
    const Vector3 to = target->position();
    for (int i = 0; i < QueriesPerFrame; ++i) {
        if (IsLineCast) (void)Physics::Linecast(from, to);
        else (void)Physics::OverlapSphere((from + to) * 0.5f, 50.0f);
    }
    // Counts queries, not frames: 60 frames add 6000. Frames without a target add nothing.
    QueriesRun += QueriesPerFrame;
}

void ColliederInside::Update() {
    if (Physics::CheckSphere(transform()->position(), 1.0f)) Debug::Log("Yes");
}

std::optional<Matrix4x4> ColliderValueGizmo::GizmoMatrix() const {
    const Collider* c = collider.get();
    if (!c || !mesh) return std::nullopt;
    const Vector3 centre = c->bounds().center;
    const Quaternion rotation = c->transform()->rotation();
    // The box size is passed as it is, without the transform's own scale. A mesh collider gets
    // scale one, as its mesh already has its shape.
    if (const auto* box = dynamic_cast<const BoxCollider*>(c)) return Matrix4x4::TRS(centre, rotation, box->size());
    if (dynamic_cast<const MeshCollider*>(c)) return Matrix4x4::TRS(centre, rotation, Vector3::one);
    return std::nullopt;
}

} // namespace game
