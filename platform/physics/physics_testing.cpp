/*
 * Builds collisions by hand, calls the contact hooks directly and exposes private physics state,
 * so that tests need no real contact. The hooks on single components run inside Engine::SafeCall,
 * and the object-wide versions go through those same calls. Counting and stepping act on the
 * worlds registered with the physics module.
 */
#include "platform/physics/physics_testing.h"

#include "platform/frame/engine.h"
#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

// With a null other, the collider and body are null and the object and transform keep their
// defaults, but the contact point is still added.
Collision PhysicsTesting::MakeCollision(Collider* other, const Vector3& relativeVelocity, const Vector3& impulse,
                                        const Vector3& point, const Vector3& normal, Collider* receiver) {
    Collision c;
    c.collider = other;
    Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    c.rigidbody = body;
    if (other) {
        // A collider attached to a body reports the body's object, so a hit on a child collider
        // names the object that carries the Rigidbody.
        c.gameObject = body ? body->gameObject() : other->gameObject();
        c.transform = body ? body->transform() : other->transform();
    }
    c.relativeVelocity = relativeVelocity;
    c.impulse = impulse;
    ContactPoint p;
    p.point = point;
    p.normal = normal;
    p.thisCollider = receiver;
    p.otherCollider = other;
    c.contacts.push_back(p);
    return c;
}

// The component overloads do not check whether the receiver's object is active; only the
// GameObject overloads do.
void PhysicsTesting::RaiseCollisionEnter(Component& r, const Collision& c) {
    Engine::SafeCall([&] { r.OnCollisionEnter(c); });
}
void PhysicsTesting::RaiseCollisionStay(Component& r, const Collision& c) {
    Engine::SafeCall([&] { r.OnCollisionStay(c); });
}
void PhysicsTesting::RaiseCollisionExit(Component& r, const Collision& c) {
    Engine::SafeCall([&] { r.OnCollisionExit(c); });
}
void PhysicsTesting::RaiseTriggerEnter(Component& r, Collider& o) {
    Engine::SafeCall([&] { r.OnTriggerEnter(o); });
}
void PhysicsTesting::RaiseTriggerStay(Component& r, Collider& o) {
    Engine::SafeCall([&] { r.OnTriggerStay(o); });
}
void PhysicsTesting::RaiseTriggerExit(Component& r, Collider& o) {
    Engine::SafeCall([&] { r.OnTriggerExit(o); });
}

namespace {

template <class F>
void ForComponents(GameObject& go, F&& fn) {
    // Activity is checked once, before the first hook, so an object deactivated by a hook still
    // has its remaining components called.
    if (!go.activeInHierarchy()) return;
    Ref<GameObject> alive(&go);
    // Hooks may add or remove components or destroy the object. The reference is therefore tested
    // and the size read again before each access, and indices are used because iterators could be
    // invalidated.
    for (size_t i = 0; alive && i < go.components().size(); ++i) fn(*go.components()[i]);
}

} // namespace

void PhysicsTesting::RaiseCollisionEnter(GameObject& r, const Collision& c) {
    ForComponents(r, [&](Component& comp) { RaiseCollisionEnter(comp, c); });
}
void PhysicsTesting::RaiseTriggerEnter(GameObject& r, Collider& o) {
    ForComponents(r, [&](Component& comp) { RaiseTriggerEnter(comp, o); });
}
void PhysicsTesting::RaiseTriggerExit(GameObject& r, Collider& o) {
    ForComponents(r, [&](Component& comp) { RaiseTriggerExit(comp, o); });
}

// These four read the body's own accumulators without clearing them, so a test can look repeatedly
// before stepping.
Vector3 PhysicsTesting::PendingForce(const Rigidbody& b) { return b.force_; }
Vector3 PhysicsTesting::PendingImpulse(const Rigidbody& b) { return b.impulse_; }
Vector3 PhysicsTesting::PendingTorque(const Rigidbody& b) { return b.torque_; }
Vector3 PhysicsTesting::PendingAngularImpulse(const Rigidbody& b) { return b.angularImpulse_; }

// Being in a world is judged by whether the component currently holds its state_.
bool PhysicsTesting::InWorld(const Rigidbody& b) { return static_cast<bool>(b.state_); }
bool PhysicsTesting::InWorld(const Collider& c) { return static_cast<bool>(c.state_); }

// Sums over all registered worlds, giving zero when there are none.
int PhysicsTesting::BodyCount() {
    int n = 0;
    for (PhysicsWorld* w : PhysicsModule::Instance().worlds()) n += w->bodyCount();
    return n;
}

int PhysicsTesting::ColliderCount() {
    int n = 0;
    for (PhysicsWorld* w : PhysicsModule::Instance().worlds()) n += w->colliderCount();
    return n;
}

// Takes the same path as the engine's fixed step, so contact messages are dispatched before this
// returns.
void PhysicsTesting::Step(float dt) { PhysicsModule::Instance().StepAll(dt); }

} // namespace platform
