#pragma once
#include "platform/physics/joint.h"

namespace platform {

// A ball joint for ragdoll limbs: twist about `axis` between lowTwistLimit and
// highTwistLimit, swing about swingAxis within ±swing1Limit and about the third axis
// within ±swing2Limit (all degrees). No linear freedom.
class CharacterJoint : public Joint {
    COMPONENT(CharacterJoint)
public:
    CharacterJoint();

    Vector3 swingAxis = Vector3::up;
    SoftJointLimit lowTwistLimit;
    SoftJointLimit highTwistLimit;
    SoftJointLimit swing1Limit;
    SoftJointLimit swing2Limit;
    SoftJointLimitSpring twistLimitSpring;
    SoftJointLimitSpring swingLimitSpring;
    bool enableProjection = false;

    void DescribeJoint(JointSetup& setup) const override;
};

} // namespace platform
