#pragma once
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace platform {

// The wheel's contact with the ground in the last step.
struct WheelHit {
    Vector3 point;             // where the tyre touches the ground
    Vector3 normal;            // the ground's normal there
    Vector3 forwardDir;        // rolling direction along the ground
    Vector3 sidewaysDir;       // across it
    float force = 0.0f;        // suspension force (N)
    float forwardSlip = 0.0f;  // > 0 when the tyre spins faster than the ground passes
    float sidewaysSlip = 0.0f; // sideways slip angle (radians)
    Ref<Collider> collider;    // the ground
};

// A wheel of a vehicle, on an object under the vehicle's Rigidbody. Each fixed step a ray
// from the wheel centre (`center`, local) down the object's -up axis, as long as
// suspensionDistance + radius, finds the ground; the suspension spring pushes the body up
// there, and the tyre's friction (forwardFriction, sidewaysFriction, scaled by the load)
// drives, brakes and steers it. The wheel spins under motorTorque, brakeTorque (N·m,
// >= 0) and the ground's grip; steerAngle (degrees) turns it about the object's up axis.
// Wheels take no part in contacts or queries.
//
// All settings are plain fields read at every step.
class WheelCollider : public Collider {
    COMPONENT(WheelCollider)
public:
    WheelCollider();

    Vector3 center = Vector3::zero;
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    // targetPosition: the rest point along the travel, 0 fully extended, 1 fully compressed.
    JointSpring suspensionSpring;
    float forceAppPointDistance = 0.0f;   // above the contact point, along the suspension
    float mass = 20.0f;
    float wheelDampingRate = 0.25f;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    // Results of the last step.
    bool isGrounded() const { return grounded_; }
    float rpm() const;
    // The body mass this wheel carries.
    float sprungMass() const { return sprungMass_; }
    bool GetGroundHit(WheelHit& hit) const;
    // Centre and rotation of the wheel (steered and spun) for drawing it.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Kept for the vocabulary: the world uses one substep per fixed step.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

    ColliderShape DescribeShape() const override;

private:
    friend class PhysicsWorld;
    // Per-step state kept by the world.
    bool grounded_ = false;
    WheelHit hit_;
    float angularVelocity_ = 0.0f;   // rad/s
    float spinAngle_ = 0.0f;         // degrees
    float compression_ = 0.0f;       // metres of travel used (0 fully extended)
    float sprungMass_ = 0.0f;
};

} // namespace platform
