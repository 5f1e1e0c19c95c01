/*
 * Translates the fields of each joint type into a JointSetup, the six-axis form the physics world
 * works from. Axes start out locked, so a method only touches those it frees, limits or drives.
 * Angles come in as degrees and leave as radians. Nothing is kept between calls, so a new call
 * reflects the current fields.
 */
#include "platform/physics/character_joint.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/spring_joint.h"

namespace platform {

namespace {

constexpr float kDeg = Mathf::Deg2Rad;

void Free(JointAxisSetup& a) { a.motion = ConfigurableJointMotion::Free; }

void Limit(JointAxisSetup& a, float low, float high) {
    a.motion = ConfigurableJointMotion::Limited;
    a.low = low;
    a.high = high;
}

void Motion(JointAxisSetup& a, ConfigurableJointMotion motion, float low, float high) {
    a.motion = motion;
    // Locked and Free leave low and high at their defaults; the range matters only for Limited.
    if (motion == ConfigurableJointMotion::Limited) {
        a.low = low;
        a.high = high;
    }
}

void Drive(JointAxisSetup& a, const JointDrive& drive, float target) {
    // Either value alone switches the drive on: a damper without a spring gives stiffness 0 and
    // pure damping.
    if (drive.positionSpring <= 0.0f && drive.positionDamper <= 0.0f) return;
    a.spring = true;
    a.stiffness = drive.positionSpring;
    a.damping = drive.positionDamper;
    a.target = target;
}

} // namespace

void FixedJoint::DescribeJoint(JointSetup&) const {}   // every axis locked

void HingeJoint::DescribeJoint(JointSetup& setup) const {
    JointAxisSetup& x = setup.axes[3];
    if (useLimits) {
        Limit(x, limits.min * kDeg, limits.max * kDeg);
        x.bounce = limits.bounciness;
    } else {
        // Must be explicit, as an untouched axis stays locked and the hinge could not turn.
        Free(x);
    }
    if (useSpring) {
        x.spring = true;
        x.stiffness = spring.spring;
        x.damping = spring.damper;
        x.target = spring.targetPosition * kDeg;
    }
    if (useMotor) {
        x.motor = true;
        x.motorVelocity = motor.targetVelocity * kDeg;
        x.motorForce = motor.force;
    }
}

CharacterJoint::CharacterJoint() {
    lowTwistLimit.limit = -20.0f;
    highTwistLimit.limit = 70.0f;
    swing1Limit.limit = 40.0f;
    swing2Limit.limit = 40.0f;
}

void CharacterJoint::DescribeJoint(JointSetup& setup) const {
    setup.secondaryAxis = swingAxis;
    Limit(setup.axes[3], lowTwistLimit.limit * kDeg, highTwistLimit.limit * kDeg);
    // Dropping the sign keeps low below high: -40 gives -40 to 40. The cap holds this swing short
    // of 90 degrees, so 120 becomes 89.
    const float s1 = Mathf::Min(Mathf::Abs(swing1Limit.limit), 89.0f) * kDeg;
    const float s2 = Mathf::Abs(swing2Limit.limit) * kDeg;
    Limit(setup.axes[4], -s1, s1);
    Limit(setup.axes[5], -s2, s2);
}

void ConfigurableJoint::DescribeJoint(JointSetup& setup) const {
    setup.secondaryAxis = secondaryAxis;
    const float l = Mathf::Abs(linearLimit.limit);
    Motion(setup.axes[0], xMotion, -l, l);
    Motion(setup.axes[1], yMotion, -l, l);
    Motion(setup.axes[2], zMotion, -l, l);
    // Low and high pass through as given, neither sorted nor clamped.
    Motion(setup.axes[3], angularXMotion, lowAngularXLimit.limit * kDeg, highAngularXLimit.limit * kDeg);
    const float y = Mathf::Min(Mathf::Abs(angularYLimit.limit), 89.0f) * kDeg;
    const float z = Mathf::Abs(angularZLimit.limit) * kDeg;
    Motion(setup.axes[4], angularYMotion, -y, y);
    Motion(setup.axes[5], angularZMotion, -z, z);
    Drive(setup.axes[0], xDrive, targetPosition.x);
    Drive(setup.axes[1], yDrive, targetPosition.y);
    Drive(setup.axes[2], zDrive, targetPosition.z);
    // Target rotation as angles about the joint's x, y and z axes.
    const Vector3 euler = targetRotation.eulerAngles();
    // Brings angles above 180 into the negative half, so the drive takes the short way round: 350
    // becomes -10, while 180 stays.
    auto wrap = [](float degrees) { return (degrees > 180.0f ? degrees - 360.0f : degrees) * kDeg; };
    Drive(setup.axes[3], angularXDrive, wrap(euler.x));
    Drive(setup.axes[4], angularYZDrive, wrap(euler.y));
    Drive(setup.axes[5], angularYZDrive, wrap(euler.z));
}

// The axes keep their locked default; the flag is what asks for spring forces instead.
void SpringJoint::DescribeJoint(JointSetup& setup) const { setup.distanceSpring = true; }

} // namespace platform
