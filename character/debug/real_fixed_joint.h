#pragma once
#include "core/game.h"

namespace game {

// A two-bone arm reaching for a target after every update: this transform is the upper arm,
// then Forearm and Hand. The elbow bends by the law of cosines so the hand gets as close to
// the target as the arm's length allows; Transition blends from the animated pose.
class RealFixedJoint : public Behaviour {
    COMPONENT(RealFixedJoint)
public:
    bool Debug = false;
    Ref<Transform> Forearm;
    Ref<Transform> Hand;
    Ref<Transform> Target;
    Ref<Transform> RooTransform;
    Vector3 OfsetRotation{90, 0, 0};
    Vector3 ForearmOfsetRotation{90, 0, 0};
    Vector3 HandOfsetRotation{90, 0, 0};
    float Transition = 0.1f;
    float elbowAngle = 0.0f;

    float upperArmLength = 0.0f;
    float forearmLength = 0.0f;
    float armLength = 0.0f;

    void Start() override;
    void LateUpdate() override;

    // The bend at the shoulder, in degrees, for a target at distance d; NaN when the
    // triangle cannot be formed (a zero-length bone).
    float BendAngle(float distance) const;

private:
    Ref<Transform> armIK;        // "JointStart"
    Ref<Transform> armRotation;  // "JointEnd", a child of armIK
};

} // namespace game
