#pragma once
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/object/component.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/world_link.h"

namespace platform {

namespace physics_detail {
struct BodyState;
}

// A body moved by the physics world. It joins its scene's world while its object is
// active, with the colliders on its object and on child objects that have no body of their
// own as its shape (no collider: it still falls, with a unit inertia). Each fixed step the
// world integrates it and writes its pose to the transform; setting the transform
// teleports it; a kinematic body follows its transform (or MovePosition) and pushes
// dynamic bodies without being pushed.
//
// Conventions: values the world reads at every step are plain fields (drag, angularDrag,
// useGravity, maxAngularVelocity, sleepThreshold, interpolation); everything that changes
// the body at once is a property x() / set_x(v). Forces added with AddForce and friends
// accumulate and act during the next fixed step. Before the body has joined a world
// (inactive object) the properties keep their values and apply when it joins; velocities
// start from zero every time the body joins.
class Rigidbody : public Component {
    COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other) = default;
    ~Rigidbody() override;

    // tuning, read at every step
    float drag = 0.0f;                   // linear damping: v /= 1 + drag * dt
    float angularDrag = 0.05f;           // angular damping: w /= 1 + angularDrag * dt
    bool useGravity = true;
    float maxAngularVelocity = 7.0f;     // rad/s
    float sleepThreshold = 0.005f;       // mass-normalised kinetic energy below which the body may sleep
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    // mass and kind
    float mass() const { return mass_; }
    void set_mass(float value);
    bool isKinematic() const { return isKinematic_; }
    // Turning kinematic stops the body; turning dynamic starts it from rest.
    void set_isKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints value);
    bool freezeRotation() const { return HasConstraint(constraints_, RigidbodyConstraints::FreezeRotation); }
    void set_freezeRotation(bool value);
    // Off: the body's colliders touch nothing (queries still see them).
    bool detectCollisions() const { return detectCollisions_; }
    void set_detectCollisions(bool value);
    CollisionDetectionMode collisionDetectionMode() const { return detectionMode_; }
    void set_collisionDetectionMode(CollisionDetectionMode value);

    // motion (world space; angular in radians per second)
    Vector3 velocity() const;
    void set_velocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void set_angularVelocity(const Vector3& value);

    // The body's pose (its transform's position and rotation as the world holds them);
    // setting them moves the body at once and the transform at the next step.
    Vector3 position() const;
    void set_position(const Vector3& value);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& value);

    // Mass distribution. Computed from the colliders (uniform density) until set.
    Vector3 centerOfMass() const;                 // in the transform's local space
    void set_centerOfMass(const Vector3& value);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    Vector3 inertiaTensor() const;                // principal moments (kg·m²)
    void set_inertiaTensor(const Vector3& value);
    Quaternion inertiaTensorRotation() const;     // principal axes relative to the transform
    void set_inertiaTensorRotation(const Quaternion& value);
    void ResetInertiaTensor();

    // forces, acting during the next step (kinematic bodies ignore them)
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce(Vector3(x, y, z), mode); }
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddTorque(Vector3(x, y, z), mode); }
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`, applied at the point of the body's bounds
    // nearest to it, scaled by 1 - distance / radius (the full force when radius is 0; none
    // beyond the radius). upwardsModifier lowers the apparent centre to lift the body.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Moves the body to the pose during the next step: a kinematic body sweeps there
    // (pushing what it meets), a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Velocity of a world point moving with the body (relative point: local to the transform).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& relativePoint) const;
    // The point of the body's collider bounds nearest to `position`.
    Vector3 ClosestPointOnBounds(const Vector3& position) const;

    // lifecycle: join and leave the world
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsTesting;

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    // Values kept while the body is outside a world.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    // Explicit mass distribution.
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;
    bool customInertia_ = false;
    Vector3 inertiaTensor_ = Vector3::one;
    bool customInertiaRotation_ = false;
    Quaternion inertiaRotation_ = Quaternion::identity;
    // Accumulated until the next step: force (N) and impulse (N·s) at the centre of
    // mass, torque (N·m) and angular impulse (N·m·s).
    Vector3 force_;
    Vector3 impulse_;
    Vector3 torque_;
    Vector3 angularImpulse_;
    // Accelerations and velocity changes whose mass is only known at the step.
    Vector3 angularAcceleration_;
    Vector3 angularVelocityChange_;
    bool hasMovePosition_ = false;
    Vector3 movePosition_;
    bool hasMoveRotation_ = false;
    Quaternion moveRotation_ = Quaternion::identity;
    WorldLink<physics_detail::BodyState> state_;
    // The state kept in the world while the object is parked in a pool (state_ is then none).
    WorldLink<physics_detail::BodyState> parked_;
};

} // namespace platform
