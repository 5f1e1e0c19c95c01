#pragma once
#include "platform/frame/time.h"
#include "platform/math/vector3.h"
#include "platform/physics/collision.h"

namespace platform {

class Collider;
class Component;
class GameObject;
class Rigidbody;

// Tools for tests: synthetic contact messages, the forces a body has been given, whether a
// component is in a world, and a physics step without a frame.
class PhysicsTesting {
public:
    // A collision as `receiver` would see it from `other`: one contact point, the given
    // relative velocity (other minus receiver) and impulse on the receiver.
    static Collision MakeCollision(Collider* other, const Vector3& relativeVelocity,
                                   const Vector3& impulse = Vector3::zero, const Vector3& point = Vector3::zero,
                                   const Vector3& normal = Vector3::up, Collider* receiver = nullptr);

    // Calls the hook on one component, as the world does (a failure is logged).
    static void RaiseCollisionEnter(Component& receiver, const Collision& collision);
    static void RaiseCollisionStay(Component& receiver, const Collision& collision);
    static void RaiseCollisionExit(Component& receiver, const Collision& collision);
    static void RaiseTriggerEnter(Component& receiver, Collider& other);
    static void RaiseTriggerStay(Component& receiver, Collider& other);
    static void RaiseTriggerExit(Component& receiver, Collider& other);
    // Calls it on every component of an active object.
    static void RaiseCollisionEnter(GameObject& receiver, const Collision& collision);
    static void RaiseTriggerEnter(GameObject& receiver, Collider& other);
    static void RaiseTriggerExit(GameObject& receiver, Collider& other);

    // Given to the body since the last step: force (N, Force and Acceleration modes),
    // impulse (N·s, Impulse and VelocityChange), torque (N·m) and angular impulse.
    static Vector3 PendingForce(const Rigidbody& body);
    static Vector3 PendingImpulse(const Rigidbody& body);
    static Vector3 PendingTorque(const Rigidbody& body);
    static Vector3 PendingAngularImpulse(const Rigidbody& body);

    // Whether the component is in a physics world now.
    static bool InWorld(const Rigidbody& body);
    static bool InWorld(const Collider& collider);
    // Bodies and colliders in every world.
    static int BodyCount();
    static int ColliderCount();

    // One physics step of every world and its messages, outside the frame loop.
    static void Step(float dt = Time::fixedDeltaTime);
};

} // namespace platform
