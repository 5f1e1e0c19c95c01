#pragma once
#include "platform/physics/joint.h"

namespace platform {

// Holds two bodies (or a body and the world) in their relative pose.
class FixedJoint : public Joint {
    COMPONENT(FixedJoint)
public:
    void DescribeJoint(JointSetup& setup) const override;
};

} // namespace platform
