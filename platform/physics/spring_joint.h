#pragma once
#include "platform/physics/joint.h"

namespace platform {

// Keeps the distance between the two anchors within [minDistance, maxDistance] with a
// spring (N/m) and a damper (N·s/m) acting along the line between them.
class SpringJoint : public Joint {
    COMPONENT(SpringJoint)
public:
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float tolerance = 0.025f;

    void DescribeJoint(JointSetup& setup) const override;
};

} // namespace platform
