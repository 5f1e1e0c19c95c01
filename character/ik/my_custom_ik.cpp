/*
 * Solves each limb as a triangle: Calculate measures the two bone lengths and the reach to the
 * target, works out the shoulder angle and hands it to one of two solvers. SolveInPlace finds the
 * pose by matrix arithmetic with the bones left under their own parents, while SolveByReparenting
 * hangs them on the pivots, turns these and puts the bones back. Both start from the rotations
 * recorded by Initialialization, which also makes the pivots, so it has to run before a limb can
 * be solved. Start does that, and LateUpdate then solves the enabled limbs every frame.
 */
#include "character/ik/my_custom_ik.h"

#include <cmath>

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The local scale a transform of world scale `world` takes under a parent of world scale `parent`
// when re-parented keeping its place in the world.
Vector3 KeptScale(const Vector3& world, const Vector3& parent) {
    // An axis on which the parent has no scale gives 0 instead of a division by zero; a world
    // scale of 2 under a parent of 4 gives 0.5.
    return Vector3(parent.x != 0 ? world.x / parent.x : 0, parent.y != 0 ? world.y / parent.y : 0,
                   parent.z != 0 ? world.z / parent.z : 0);
}

// The translation column of the matrix, which is the world position of the transform it describes.
Vector3 Origin(const Matrix4x4& m) { return Vector3(m.m03, m.m13, m.m23); }

GameObject* Pivot(const std::string& name, Transform* parent) {
    GameObject* pivot = GameObject::Create(name, parent);
    pivot->transform()->set_localPosition(Vector3::zero);
    return pivot;
}

} // namespace

// The target and elbow target are left out on purpose of the result: Calculate tests the target
// itself, and a limb may do without an elbow target.
bool MyCustomIK::Limb::Ready() const {
    return upperArm && forearm && hand && upperArmAxisCorrection && forearmAxisCorrection && handAxisCorrection &&
           parentForAxis;
}

// Records the bones' world rotations as the pose to solve from, then builds the pivots as one
// nested chain, so that turning the upper arm's pivot carries the forearm's pivot along. A limb
// lacking a bone is disabled before any pivot is made.
void MyCustomIK::Limb::Initialialization(MyCustomIK& ik) {
    if (!upperArm || !forearm || !hand) {
        Debug::LogWarning("MyCustomIK: limb \"" + LimbName + "\" lacks a bone and is left unsolved");
        IsEnabled = false;
        return;
    }
    upperArmStartRotation = upperArm->rotation();
    forearmStartRotation = forearm->rotation();
    handStartRotation = hand->rotation();
    // An offset along world axes; SolveByReparenting uses it to put the elbow target back at its
    // start place beside the shoulder.
    if (elbowTarget) elbowTargetRelativeStartPosition = elbowTarget->position() - upperArm->position();

    parentForAxis = Pivot("IK_" + LimbName, ik.transform());
    upperArmAxisCorrection = Pivot("upperArmAxisCorrection_" + LimbName, parentForAxis->transform());
    forearmAxisCorrection = Pivot("forearmAxisCorrection_" + LimbName, upperArmAxisCorrection->transform());
    handAxisCorrection = Pivot("handAxisCorrection_" + LimbName, forearmAxisCorrection->transform());

    LastFrameTargetPosition = Vector3::zero;
    LastFrameElbowTargetPosition = Vector3::zero;
    LastFrameTargetRotation = Quaternion::identity;
}

// Tells whether the in-place arithmetic applies: the bones must hang directly on one another, and
// neither the target nor the pivots may hang from the upper arm, since turning it would then move
// the very things the solve measures against.
bool MyCustomIK::Limb::DirectChain() const {
    Transform* upperParent = upperArm->parent();
    Transform* pivots = parentForAxis->transform();
    if (!upperParent || forearm->parent() != upperArm.get() || hand->parent() != forearm.get()) return false;
    if (target->IsChildOf(upperArm.get()) || pivots->IsChildOf(upperArm.get()) || upperParent->IsChildOf(pivots)) return false;
    // Target and elbow target must not hang from one another either, or placing one would shift
    // the other.
    if (elbowTarget && (elbowTarget->IsChildOf(upperArm.get()) || elbowTarget->IsChildOf(target.get()) ||
                        target->IsChildOf(elbowTarget.get())))
        return false;
    return true;
}

// The pose the re-parenting solve gives, to the bit, with the bones left where they are in the
// hierarchy: each bone's place under its pivot is worked out as re-parenting it would keep it,
// and its world rotation at the end set from there. Only the order of the bones among their
// siblings is kept as the re-parenting leaves it (each last), for whoever walks the rig by index.
void MyCustomIK::Limb::SolveInPlace(const Vector3& targetPosition, const Vector3& elbowPosition, float theta) {
    upperArm->set_rotation(upperArmStartRotation);
    forearm->set_rotation(forearmStartRotation);

    Transform* ikPivot = parentForAxis->transform();
    Transform* upperPivot = upperArmAxisCorrection->transform();
    Transform* forePivot = forearmAxisCorrection->transform();
    ikPivot->set_position(upperArm->position());
    // Facing the target with the elbow side as up lays the bend plane through this pivot's forward
    // and up axes, so that the elbow can be bent by pitch alone.
    ikPivot->LookAt(targetPosition, elbowPosition - ikPivot->position());
    upperPivot->set_position(upperArm->position());
    upperPivot->LookAt(forearm->position(), Vector3::up);

    // The upper arm under its pivot, and the forearm and hand under it.
    const Vector3 upperLocal = upperPivot->InverseTransformPoint(upperArm->position());
    // The arm's rotation relative to its pivot. Multiplying it by the pivot's later rotation gives
    // the arm's new world rotation, as if it had been a child all along.
    const Quaternion upperRotation = (Quaternion::Inverse(upperPivot->rotation()) * upperArm->rotation()).normalized();
    const Vector3 upperScale = KeptScale(upperArm->lossyScale(), upperPivot->lossyScale());
    const Matrix4x4 upperMatrix = upperPivot->localToWorldMatrix() * Matrix4x4::TRS(upperLocal, upperRotation, upperScale);
    const Matrix4x4 foreMatrix =
        upperMatrix * Matrix4x4::TRS(forearm->localPosition(), forearm->localRotation(), forearm->localScale());
    const Matrix4x4 handMatrix = foreMatrix * Matrix4x4::TRS(hand->localPosition(), hand->localRotation(), hand->localScale());
    // The forearm and hand origins come from the chained matrices and not from the bones, since
    // the bones themselves were never hung under the pivot.
    forePivot->set_position(Origin(foreMatrix));
    forePivot->LookAt(Origin(handMatrix), Vector3::up);

    // The forearm under its pivot.
    const Quaternion foreWorld = upperPivot->rotation() * upperRotation * forearm->localRotation();
    const Quaternion foreRotation = (Quaternion::Inverse(forePivot->rotation()) * foreWorld).normalized();

    target->set_position(targetPosition);
    if (elbowTarget) elbowTarget->set_position(elbowPosition);

    upperPivot->LookAt(target->position(), Vector3::up);
    Vector3 euler = upperPivot->localEulerAngles();
    // Theta is in radians and 57.29578 turns it into degrees: 0.5 becomes about 28.6. Taking it
    // from the pitch tilts the upper arm off the line to the target toward the elbow side.
    upperPivot->set_localEulerAngles(Vector3(euler.x - theta * 57.29578f, euler.y, euler.z));
    // This pivot has been carried to the elbow's new place by the turn above, so it is aimed only
    // now.
    forePivot->LookAt(target->position(), Vector3::up);

    // World rotations are set from the shoulder down, because turning a parent also turns the
    // bones below it.
    upperArm->set_rotation(upperPivot->rotation() * upperRotation);
    forearm->set_rotation(forePivot->rotation() * foreRotation);
    hand->set_rotation(target->rotation());
    upperArm->SetAsLastSibling();
    forearm->SetAsLastSibling();
    hand->SetAsLastSibling();
}

// Does the same solve by hanging the bones on the pivots. Parents, local scales and local
// positions are saved first, because re-parenting that keeps the world place rewrites the local
// values.
void MyCustomIK::Limb::SolveByReparenting(const Vector3& targetPosition, const Vector3& elbowPosition, float theta) {
    Transform* upperParent = upperArm->parent();
    Transform* foreParent = forearm->parent();
    Transform* handParent = hand->parent();
    Vector3 upperScale = upperArm->localScale(), foreScale = forearm->localScale(), handScale = hand->localScale();
    Vector3 upperLocal = upperArm->localPosition(), foreLocal = forearm->localPosition(), handLocal = hand->localPosition();

    // From the start pose, so that each frame solves afresh.
    target->set_position(upperArm->position() + targetRelativeStartPosition);
    if (elbowTarget) elbowTarget->set_position(upperArm->position() + elbowTargetRelativeStartPosition);
    upperArm->set_rotation(upperArmStartRotation);
    forearm->set_rotation(forearmStartRotation);
    hand->set_rotation(handStartRotation);

    Transform* ikPivot = parentForAxis->transform();
    Transform* upperPivot = upperArmAxisCorrection->transform();
    Transform* forePivot = forearmAxisCorrection->transform();
    Transform* handPivot = handAxisCorrection->transform();
    ikPivot->set_position(upperArm->position());
    ikPivot->LookAt(targetPosition, elbowPosition - ikPivot->position());
    upperPivot->set_position(upperArm->position());
    upperPivot->LookAt(forearm->position(), Vector3::up);
    // The upper arm goes under its pivot before the forearm's pivot is placed, and so on down the
    // limb, so each pivot is put where its bone really lies at that moment.
    upperArm->SetParent(upperPivot, true);
    forePivot->set_position(forearm->position());
    forePivot->LookAt(hand->position(), Vector3::up);
    forearm->SetParent(forePivot, true);
    handPivot->set_position(hand->position());
    hand->SetParent(handPivot, true);

    target->set_position(targetPosition);
    if (elbowTarget) elbowTarget->set_position(elbowPosition);

    upperPivot->LookAt(target->position(), Vector3::up);
    Vector3 euler = upperPivot->localEulerAngles();
    upperPivot->set_localEulerAngles(Vector3(euler.x - theta * 57.29578f, euler.y, euler.z));
    forePivot->LookAt(target->position(), Vector3::up);
    handPivot->set_rotation(target->rotation());
    forePivot->LookAt(target->position(), Vector3::up);

    // Bones go back from the shoulder down, each under a parent already in place. Restoring the
    // saved local scale and position leaves only the rotations changed, so the bones neither
    // stretch nor drift from frame to frame.
    upperArm->SetParent(upperParent, true);
    upperArm->set_localScale(upperScale);
    upperArm->set_localPosition(upperLocal);
    forearm->SetParent(foreParent, true);
    forearm->set_localScale(foreScale);
    forearm->set_localPosition(foreLocal);
    hand->SetParent(handParent, true);
    hand->set_localScale(handScale);
    hand->set_localPosition(handLocal);
    hand->set_rotation(target->rotation());
}

// Checks everything that could spoil the solve before a bone is touched. Losing the target clears
// the stored start offset, so that the next target has its own offset taken when it is first seen.
bool MyCustomIK::Limb::Calculate(const Transform& body, Solve solve) {
    if (!target) {
        targetRelativeStartPosition = Vector3::zero;
        return false;
    }
    if (!Ready()) return false;
    // A zero offset stands for one not yet taken.
    if (targetRelativeStartPosition == Vector3::zero) targetRelativeStartPosition = target->position() - upperArm->position();

    // The triangle shoulder-elbow-hand: a and b the bone lengths, c the reach.
    float a = Vector3::Distance(upperArm->position(), forearm->position());
    float b = Vector3::Distance(forearm->position(), hand->position());
    if (!(a > 0.0f) || !(b > 0.0f)) return false;   // a bone of no length has no angle
    // The reach is held just short of the full length, so a target too far away gives a nearly
    // straight arm pointing at it.
    float c = Mathf::Min(Vector3::Distance(upperArm->position(), target->position()), a + b - 0.0001f);
    if (!(c > 0.0f)) return false;
    // Law of cosines for the angle at the shoulder. With a, b and c all 0.3 it is 0.09 / 0.6 / 0.3
    // = 0.5, an angle of 60 degrees. A target too close to form a triangle, such as a 0.5, b 0.2,
    // c 0.1, gives 2.2, which the clamp turns into an angle of 0.
    float cosine = Mathf::Clamp(((a * a - b * b + c * c) / (2.0f * c)) / a, -1.0f, 1.0f);
    float theta = std::acos(cosine);
    if (!std::isfinite(theta) || !Finite(target->position())) return false;

    // Copies are taken because the solvers move the target while they work and put it back from
    // these values.
    const Vector3 targetPosition = target->position();
    // Without an elbow target the elbow's present place decides the side it bends to.
    const Vector3 elbowPosition = elbowTarget ? elbowTarget->position() : forearm->position();
    if (solve == Solve::Auto && DirectChain()) SolveInPlace(targetPosition, elbowPosition, theta);
    else SolveByReparenting(targetPosition, elbowPosition, theta);
    Weight = Mathf::Clamp01(Weight);

    LastFrameTargetPosition = body.InverseTransformPoint(target->position());
    LastFrameElbowTargetPosition = elbowTarget ? body.InverseTransformPoint(elbowTarget->position()) : Vector3::zero;
    LastFrameTargetRotation = target->localRotation();
    return true;
}

void MyCustomIK::Start() {
    for (Limb& limb : Limbs) limb.Initialialization(*this);
}

void MyCustomIK::LateUpdate() {
    for (Limb& limb : Limbs) {
        if (limb.IsEnabled && limb.NeedToRecalculate()) limb.Calculate(*transform());
    }
}

} // namespace game
