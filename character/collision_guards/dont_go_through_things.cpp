/*
 * Traces the straight line between two successive probe points, each the body's position raised by
 * the offset, while the controller reports the hero off the ground. Start caches the components
 * and takes the first probe point; FixedUpdate casts along the difference, corrects the body if
 * needed and stores the next one. SetPrevPostion lets outside code replace the stored point
 * between steps.
 */
#include "character/collision_guards/dont_go_through_things.h"

#include <algorithm>
#include <cmath>

#include "character/hero/animation_controller.h"

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

void DontGoThroughThings::Start() {
    myRigidbody = GetComponent<Rigidbody>();
    myCollider = GetComponent<Collider>();
    controller = GetComponent<AnimationController>();
    previousPosition = Probe();
    if (myCollider) {
        Vector3 extents = myCollider->bounds().extents;
        minimumExtent = std::min({extents.x, extents.y, extents.z});
        // Extents of 0.4, 0.9 and 0.4 with a skinWidth of 0.1 give 0.4 * 0.9 = 0.36. Without a
        // collider it stays 0.
        partialExtent = minimumExtent * (1.0f - skinWidth);
    }
    previousTime = Time::fixedTime;
}

Vector3 DontGoThroughThings::Probe() const {
    Vector3 position = myRigidbody ? myRigidbody->position() : transform()->position();
    return position + offset;
}

void DontGoThroughThings::SetPrevPostion(const Vector3& position) { previousPosition = position; }
void DontGoThroughThings::SetPrevPostion() { previousPosition = transform()->position(); }

bool DontGoThroughThings::OwnCollider(const Collider* collider) const {
    if (!collider) return false;
    if (collider == myCollider.get()) return true;
    // Catches further colliders carried by the same rigidbody, which are not the cached one.
    return myRigidbody && collider->attachedRigidbody() == myRigidbody.get();
}

void DontGoThroughThings::FixedUpdate() {
    if (!myRigidbody) return;
    float now = Time::fixedTime;
    // A position that is not a number (a teleport gone wrong) is no movement to trace.
    if (!Finite(previousPosition)) previousPosition = Probe();
    Vector3 movement = Probe() - previousPosition;
    bool inAir = controller && !controller->AnimOnGround;
    float length = movement.magnitude();
    // The length must be above zero because it divides the movement below.
    if (inAir && now - previousTime < 0.3f && length > 0.0f && std::isfinite(length)) {
        Vector3 direction = movement / length;
        // The nearest hit that is not the body itself (the ray ends inside its own capsule).
        std::vector<RaycastHit> hits = Physics::RaycastAll(previousPosition, direction, length, layerMask.value);
        // RaycastAll promises no order, and the loop stops at the first solid hit, so triggers
        // behind that hit must come later and get no message.
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        for (const RaycastHit& hit : hits) {
            if (OwnCollider(hit.collider.get())) continue;
            if (!hit.collider) return;
            if (hit.collider->isTrigger()) {
                // Passed through a trigger in one step: let it react as if the body had entered.
                if (myCollider) hit.collider->gameObject()->SendMessage("OnTriggerEnter", myCollider.get(),
                                                                        SendMessageOptions::DontRequireReceiver);
                continue;
            }
            myRigidbody->set_position(hit.point - direction * partialExtent);
            Vector3 v = myRigidbody->velocity();
            // A speed of 12 becomes 5 in the same direction; a speed of 3 is left alone.
            if (v.magnitude() > 5.0f) myRigidbody->set_velocity(v.normalized() * 5.0f);
            previousTime = now;
            break;
        }
    }
    previousTime = now;
    // Read again after any correction, so the next step starts from where the body was put.
    previousPosition = Probe();
}

} // namespace game
