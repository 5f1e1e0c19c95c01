#include "character/ik/my_custom_ik.h"

#include <cmath>

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

GameObject* Pivot(const std::string& name, Transform* parent) {
    GameObject* pivot = GameObject::Create(name, parent);
    pivot->transform()->set_localPosition(Vector3::zero);
    return pivot;
}

} // namespace

bool MyCustomIK::Limb::Ready() const {
    return upperArm && forearm && hand && upperArmAxisCorrection && forearmAxisCorrection && handAxisCorrection &&
           parentForAxis;
}

void MyCustomIK::Limb::Initialialization(MyCustomIK& ik) {
    if (!upperArm || !forearm || !hand) {
        Debug::LogWarning("MyCustomIK: limb \"" + LimbName + "\" lacks a bone and is left unsolved");
        IsEnabled = false;
        return;
    }
    upperArmStartRotation = upperArm->rotation();
    forearmStartRotation = forearm->rotation();
    handStartRotation = hand->rotation();
    if (elbowTarget) elbowTargetRelativeStartPosition = elbowTarget->position() - upperArm->position();

    parentForAxis = Pivot("IK_" + LimbName, ik.transform());
    upperArmAxisCorrection = Pivot("upperArmAxisCorrection_" + LimbName, parentForAxis->transform());
    forearmAxisCorrection = Pivot("forearmAxisCorrection_" + LimbName, upperArmAxisCorrection->transform());
    handAxisCorrection = Pivot("handAxisCorrection_" + LimbName, forearmAxisCorrection->transform());

    LastFrameTargetPosition = Vector3::zero;
    LastFrameElbowTargetPosition = Vector3::zero;
    LastFrameTargetRotation = Quaternion::identity;
}

bool MyCustomIK::Limb::Calculate(const Transform& body) {
    if (!target) {
        targetRelativeStartPosition = Vector3::zero;
        return false;
    }
    if (!Ready()) return false;
    if (targetRelativeStartPosition == Vector3::zero) targetRelativeStartPosition = target->position() - upperArm->position();

    // The triangle shoulder-elbow-hand: a and b the bone lengths, c the reach.
    float a = Vector3::Distance(upperArm->position(), forearm->position());
    float b = Vector3::Distance(forearm->position(), hand->position());
    if (!(a > 0.0f) || !(b > 0.0f)) return false;   // a bone of no length has no angle
    float c = Mathf::Min(Vector3::Distance(upperArm->position(), target->position()), a + b - 0.0001f);
    if (!(c > 0.0f)) return false;
    float cosine = Mathf::Clamp(((a * a - b * b + c * c) / (2.0f * c)) / a, -1.0f, 1.0f);
    float theta = std::acos(cosine);
    if (!std::isfinite(theta) || !Finite(target->position())) return false;

    Vector3 targetPosition = target->position();
    Vector3 elbowPosition = elbowTarget ? elbowTarget->position() : forearm->position();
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

    Weight = Mathf::Clamp01(Weight);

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
