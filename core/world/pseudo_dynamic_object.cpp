#include "core/world/pseudo_dynamic_object.h"

#include <charconv>

#include "platform/animation/animation.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

namespace {

// The shortest text that reads back as the same float, as the engine family prints floats.
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

} // namespace

Rigidbody* PseudoDynamicObject::Body() const { return body_.get(); }

// ---------------------------------------------------------------- lifecycle

void PseudoDynamicObject::Awake() {
    initialPosition_ = transform()->position();
    initialRotation_ = transform()->rotation();
    // A body needs a convex shape.
    if (auto* mesh = GetComponent<MeshCollider>()) mesh->set_convex(true);
}

void PseudoDynamicObject::OnDisable() {
    // Only a switch-off of the object (its sector stashed, an ancestor switched off) resets
    // the prop; disabling the component alone changes nothing.
    if (gameObject()->activeInHierarchy() || !body_) return;
    Object::Destroy(body_.get());
    body_ = nullptr;
    isDynamic_ = false;
    transform()->SetPositionAndRotation(initialPosition_, initialRotation_);
    if (isAnimated) SetAnimationEnabled(true);
    StopAllCoroutines();
}

// ---------------------------------------------------------------- physics

void PseudoDynamicObject::OnCollisionEnter(const Collision& collision) {
    Rigidbody* other = collision.rigidbody.get();
    if (isDynamic_ || !other) return;
    const float impulse = collision.impulse.magnitude();
    if (IsDebug) Debug::Log("PDO collision impule = " + FloatText(impulse));
    if (impulse < StayImpulse) return;
    if (isAnimated) SetAnimationEnabled(false);
    other->set_velocity(collision.relativeVelocity);
    ReplaceOnDynamic(Vector3::zero, Vector3::zero);
}

void PseudoDynamicObject::ReplaceOnDynamic(const Vector3& force, const Vector3& direction) {
    if (isAnimated) SetAnimationEnabled(false);
    if (!isDynamic_) {
        isDynamic_ = true;
        // An object holds one body at most: one that is there already refuses another,
        // and the prop stays marked dynamic without a body of its own.
        if (GetComponent<Rigidbody>()) return;
        Rigidbody* body = gameObject()->AddComponent<Rigidbody>();
        if (!body) return;
        body_ = body;
        body->set_mass(static_cast<float>(BodyMass));
        StartCoroutine(ClampSpeed(RigidbodyClampSpeedPeriod));
    }
    Rigidbody* body = body_.get();
    if (!body) return;
    body->AddForce(force, ForceMode::Impulse);
    body->AddTorque(direction, ForceMode::Impulse);
}

Routine PseudoDynamicObject::ClampSpeed(float period) {
    float remaining = period;
    while (remaining > 0.0f) {
        co_await WaitForEndOfFrame();
        remaining -= Time::deltaTime;
        Rigidbody* body = body_.get();
        if (isDynamic_ && body) {
            const Vector3 velocity = body->velocity();
            if (velocity.magnitude() > MaxVelocity) body->set_velocity(velocity.normalized() * MaxVelocity);
        }
    }
}

void PseudoDynamicObject::SetAnimationEnabled(bool enabled) {
    if (auto* legacy = GetComponent<Animation>()) legacy->set_enabled(enabled);
}

} // namespace game
