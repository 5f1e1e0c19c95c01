/*
 * Sets a wheel's default spring and sideways grip, and turns the state the world keeps from the
 * last step into rpm, ground hit and drawing pose.
 */
#include "platform/physics/wheel_collider.h"

#include "platform/object/transform.h"

namespace platform {

WheelCollider::WheelCollider() {
    suspensionSpring.spring = 35000.0f;
    suspensionSpring.damper = 4500.0f;
    suspensionSpring.targetPosition = 0.5f;
    sidewaysFriction.extremumSlip = 0.2f;
    sidewaysFriction.extremumValue = 1.0f;
    sidewaysFriction.asymptoteSlip = 0.5f;
    sidewaysFriction.asymptoteValue = 0.75f;
}

// From rad/s to turns per minute: 10 rad/s gives about 95.5.
float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * Mathf::PI); }

// When airborne, `hit` is left untouched.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    const float travel = Mathf::Max(0.0f, suspensionDistance);
    // With travel 0.3 and compression 0.1 the wheel sits 0.2 below `center`; off the ground it
    // hangs at full travel.
    const float below = grounded_ ? Mathf::Clamp(travel - compression_, 0.0f, travel) : travel;
    position = t->TransformPoint(center) - t->up() * below;
    // Spin applies first, then steering, so the axle itself turns with the steer angle.
    rotation = t->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up) * Quaternion::AngleAxis(spinAngle_, Vector3::right);
}

void WheelCollider::ConfigureVehicleSubsteps(float, int, int) {}

ColliderShape WheelCollider::DescribeShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::None;
    shape.center = center;
    return shape;
}

} // namespace platform
