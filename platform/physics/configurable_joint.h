#pragma once
#include "platform/math/quaternion.h"
#include "platform/physics/joint.h"

namespace platform {

// Each of the six axes locked, limited or free. Linear limits are ±linearLimit (metres) per
// limited axis; angular x is limited to [lowAngularXLimit, highAngularXLimit], y and z to
// ±angularYLimit and ±angularZLimit (degrees, y within ±90). Drives with a position spring
// pull towards targetPosition / targetRotation (in the joint frame).
class ConfigurableJoint : public Joint {
    COMPONENT(ConfigurableJoint)
public:
    Vector3 secondaryAxis = Vector3::up;
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    JointDrive xDrive;
    JointDrive yDrive;
    JointDrive zDrive;
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    Vector3 targetPosition;
    Quaternion targetRotation = Quaternion::identity;

    void DescribeJoint(JointSetup& setup) const override;
};

} // namespace platform
