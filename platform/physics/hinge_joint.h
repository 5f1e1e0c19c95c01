#pragma once
#include "platform/physics/joint.h"

namespace platform {

// Lets the body turn about `axis` only, optionally within limits (degrees), pulled by a
// spring towards spring.targetPosition (degrees) or driven by a motor (degrees per second).
class HingeJoint : public Joint {
    COMPONENT(HingeJoint)
public:
    bool useLimits = false;
    JointLimits limits;
    bool useSpring = false;
    JointSpring spring;
    bool useMotor = false;
    JointMotor motor;

    // Angle of this body about the axis relative to the connected body, degrees.
    float angle() const { return AxisAngle(); }
    // Its rate, degrees per second.
    float velocity() const { return AxisVelocity(); }

    void DescribeJoint(JointSetup& setup) const override;
};

} // namespace platform
