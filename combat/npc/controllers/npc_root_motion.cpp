/*
 * Moves the NPC by its animation's horizontal root motion: through the velocity of a dynamic body,
 * the position of a kinematic one, or the parent transform without a body.
 */
#include "combat/npc/controllers/npc_root_motion.h"

#include <cmath>

namespace game {

void NpcRootMotion::OnAnimatorMove() {
    Animator* animator = ModelAnimator.get();
    if (!animator) return;
    const Vector3 delta = animator->deltaPosition();
    const float dt = Time::deltaTime;
    const bool moves = dt > 0.0f && (delta.x != 0.0f || delta.z != 0.0f) && std::isfinite(delta.x) &&
                       std::isfinite(delta.z);
    // The first still frame after a move passes, so the body's leftover horizontal speed is zeroed
    // once.
    if (!moves && !moving_) return;   // standing: pushes and falls are the body's own
    moving_ = moves;
    Rigidbody* body = Body.get();
    if (body && !body->isKinematic()) {
        const float fall = body->velocity().y;
        // A delta of 0.05 in 0.02 s becomes 2.5 per second; the vertical speed is kept so gravity
        // still works.
        body->set_velocity(moves ? Vector3(delta.x / dt, fall, delta.z / dt) : Vector3(0.0f, fall, 0.0f));
    } else if (moves) {
        if (body) body->MovePosition(body->position() + Vector3(delta.x, 0.0f, delta.z));
        else if (Transform* parent = transform()->parent())
            parent->set_position(parent->position() + Vector3(delta.x, 0.0f, delta.z));
    }
}

} // namespace game
