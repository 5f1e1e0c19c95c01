/*
 * Start records the rest distance to the parent; each Update first matches the main body's
 * velocity if the difference is too large, then checks the distance. Without a parent only the
 * first step runs.
 */
#include "character/ik/rigid_body_slow_down.h"

namespace game {

void RigidBodySlowDown::Start() {
    rigidbody = GetComponent<Rigidbody>();
    parrantTransform = transform()->parent();
    if (parrantTransform) StartDistanceToParant = Vector3::Distance(transform()->position(), parrantTransform->position());
}

void RigidBodySlowDown::Update() {
    if (rigidbody && MainRigidbody && (MainRigidbody->velocity() - rigidbody->velocity()).magnitude() > MaxSpeed)
        rigidbody->set_velocity(MainRigidbody->velocity());
    if (!parrantTransform) return;
    Vector3 from = parrantTransform->position();
    distanceToParrant = Vector3::Distance(transform()->position(), from);
    if (distanceToParrant > 1.5f * StartDistanceToParant && distanceToParrant > 0.0f) {
        // With a rest distance of 2, a body 4 away is past the limit of 3 and returns along the
        // same line to 2.
        Vector3 back = from + (transform()->position() - from) / distanceToParrant * StartDistanceToParant;
        if (rigidbody) rigidbody->Sleep();
        transform()->set_position(back);
        if (rigidbody) {
            rigidbody->set_position(back);
            rigidbody->WakeUp();
        }
    }
}

} // namespace game
