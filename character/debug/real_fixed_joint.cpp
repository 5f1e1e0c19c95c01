/*
 * Solves a two-bone arm in LateUpdate, so that it works on top of the pose the animation has set.
 * Start measures the bones and creates two helper transforms; LateUpdate aims the upper arm, bends
 * it by BendAngle, aims the forearm and blends the result with the animated pose.
 */
#include "character/debug/real_fixed_joint.h"

#include <cmath>

namespace game {

void RealFixedJoint::Start() {
    GameObject* start = GameObject::Create("JointStart");
    GameObject* end = GameObject::Create("JointEnd");
    end->transform()->SetParent(start->transform(), false);
    armIK = start->transform();
    armRotation = end->transform();
    Transform* forearm = Forearm.get();
    Transform* hand = Hand.get();
    if (!forearm || !hand) return;
    upperArmLength = Vector3::Distance(transform()->position(), forearm->position());
    forearmLength = Vector3::Distance(forearm->position(), hand->position());
    armLength = upperArmLength + forearmLength;
}

float RealFixedJoint::BendAngle(float distance) const {
    // The reach stops 0.1 short of the full arm, which keeps a bend in the elbow. For bones of 3
    // and 4 and a target at 5, the cosine is (25 + 9 - 16) / 10 / 3 = 0.6, a bend of about 53
    // degrees.
    const float a = std::min(distance, armLength - 0.1f);
    if (!(a > 0.0f) || !(upperArmLength > 0.0f)) return std::nanf("");
    const float c = (a * a + upperArmLength * upperArmLength - forearmLength * forearmLength) / (2.0f * a) / upperArmLength;
    return std::acos(c) * Mathf::Rad2Deg;   // NaN outside -1..1
}

void RealFixedJoint::LateUpdate() {
    Transform* forearm = Forearm.get();
    Transform* hand = Hand.get();
    Transform* target = Target.get();
    Transform* ik = armIK.get();
    Transform* rot = armRotation.get();
    if (!forearm || !hand || !target || !ik || !rot) return;
    Transform* upper = transform();
    Transform* root = RooTransform.get();

    // Taken before anything turns: the blend starts from the two bone rotations, and the root gets
    // its own back at the end.
    const Quaternion upperBefore = upper->rotation();
    const Quaternion forearmBefore = forearm->rotation();
    const Quaternion rootBefore = root ? root->rotation() : Quaternion::identity;
    if (root) {
        root->set_rotation(Quaternion::identity);
        root->set_rotation(Quaternion::Euler(OfsetRotation));
    }

    // Turn a bone so that its child points at the target, through the auxiliary pair.
    auto aim = [&](Transform* bone, Transform* child) {
        // The order matters. The helper first looks at the child, its own child then records the
        // bone's rotation, and turning the helper to the target carries that rotation along.
        ik->set_position(bone->position());
        ik->LookAt(child->position());
        rot->set_rotation(bone->rotation());
        ik->LookAt(target->position());
        bone->set_rotation(rot->rotation());
    };
    aim(upper, forearm);

    const float angle = BendAngle(Vector3::Distance(upper->position(), target->position()));
    if (!std::isnan(angle)) {
        upper->RotateAround(upper->position(), upper->forward(), -angle);
        // The bend moved the elbow, so the forearm can only be aimed after it.
        aim(forearm, hand);
        // Turning about the line from shoulder to target swings the elbow around without changing
        // the hand's distance to the target.
        upper->RotateAround(upper->position(), (target->position() - upper->position()).normalized(), elbowAngle);
        const float t = Mathf::Clamp01(Transition);
        Transition = t;
        upper->set_rotation(Quaternion::Slerp(upperBefore, upper->rotation(), t));
        forearm->set_rotation(Quaternion::Slerp(forearmBefore, forearm->rotation(), t));
        // The offsets come after the blend, so they apply in full even when Transition is 0.
        forearm->set_eulerAngles(forearm->eulerAngles() + ForearmOfsetRotation);
        upper->set_eulerAngles(upper->eulerAngles() + HandOfsetRotation);
    }
    if (root) root->set_rotation(rootBefore);
}

} // namespace game
