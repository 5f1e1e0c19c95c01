/*
 * Poses the rider's arms, spine and chest from the angle of the handlebar. Update turns that angle
 * into a signed share from -1 to 1; its sign picks the side and its size sets how far each bone
 * moves from the middle pose. The poses must be recorded beforehand, either from the bones bound
 * by SetArms or from another character's, and all recording goes through Record.
 */
#include "vehicles_traffic/motorcycle/motorcicle_hands_position_controller.h"

#include <algorithm>
#include <cmath>

namespace game {

void MotorcicleHandsPositionController::BoneHandler::Lerp(float t) {
    if (!bone) return;
    // A share of 0 picks the right pose, but with a weight of 0 the result is still the middle
    // pose.
    curState = t >= 0.0f ? &TurnRightState : &TurnLeftState;
    bone->set_localRotation(Quaternion::Lerp(MiddleState.QRotation(), curState->QRotation(), std::fabs(t)));
}

void MotorcicleHandsPositionController::SetArms(Transform* lUpperArm, Transform* lForeArm, Transform* rUpperArm,
                                                Transform* rForeArm) {
    // Only the bones are rebound; the recorded poses stay and apply to the new ones. A null bone
    // is skipped by Lerp.
    LeftArm.Upperarm.bone = lUpperArm;
    LeftArm.Forearm.bone = lForeArm;
    RightArm.Upperarm.bone = rUpperArm;
    RightArm.Forearm.bone = rForeArm;
}

float MotorcicleHandsPositionController::SteerShare(float handlebarZ) const {
    if (MaxSteeringAngle == 0.0f || !std::isfinite(handlebarZ)) return 0.0f;
    // Euler angles read back as 0 to 360, so a slight left turn may arrive as 350. It becomes -10,
    // and with the default maximum of 40 the share is -0.25; unwrapped, it would clamp to a full
    // right turn.
    float z = std::fmod(handlebarZ, 360.0f);
    if (z > 180.0f) z -= 360.0f;
    if (z < -180.0f) z += 360.0f;
    return std::clamp((z - ZeroSteeringAngle) / MaxSteeringAngle, -1.0f, 1.0f);
}

void MotorcicleHandsPositionController::Update() {
    if (!SteeringWheel) return;
    const float t = SteerShare(SteeringWheel->localEulerAngles().z);
    for (Arm* arm : {&LeftArm, &RightArm}) {
        arm->Upperarm.Lerp(t);
        arm->Forearm.Lerp(t);
    }
    // The side is carried by the sign on x below, so the blend itself needs only the size. At
    // -0.25 the spine goes a quarter of the way to its maximum position with x mirrored.
    const float share = std::fabs(t);
    if (spine.spineTransform)
        spine.spineTransform->set_localPosition(
            Vector3::Lerp(spine.zeroSpinePosition, Vector3(spine.maxSpinePosition.x * Mathf::Sign(t), spine.maxSpinePosition.y,
                                                           spine.maxSpinePosition.z),
                          share));
    if (spine.chestTransform)
        spine.chestTransform->set_localPosition(
            Vector3::Lerp(spine.zeroChestPosition, Vector3(spine.maxChestPosition.x * Mathf::Sign(t), spine.maxChestPosition.y,
                                                           spine.maxChestPosition.z),
                          share));
}

void MotorcicleHandsPositionController::Record(Pose pose, Transform* lUpperArm, Transform* lForeArm,
                                               Transform* rUpperArm, Transform* rForeArm) {
    // Returns a reference, so Record writes into the handler's own state and clears its cached
    // quaternion.
    auto state = [pose](BoneHandler& handler) -> BoneState& {
        return pose == Pose::Left ? handler.TurnLeftState : pose == Pose::Right ? handler.TurnRightState : handler.MiddleState;
    };
    std::pair<BoneHandler*, Transform*> bones[] = {{&LeftArm.Upperarm, lUpperArm},
                                                   {&LeftArm.Forearm, lForeArm},
                                                   {&RightArm.Upperarm, rUpperArm},
                                                   {&RightArm.Forearm, rForeArm}};
    // A missing bone keeps the pose recorded for it earlier. The angles are local to the parent
    // bone, matching the local rotation that Lerp sets.
    for (auto& [handler, bone] : bones)
        if (bone) state(*handler).Record(bone->localEulerAngles());
}

void MotorcicleHandsPositionController::SetMiddlePosition() {
    // The bound bones are both source and owner here, so they must already stand in the wanted
    // pose.
    Record(Pose::Middle, LeftArm.Upperarm.bone.get(), LeftArm.Forearm.bone.get(), RightArm.Upperarm.bone.get(),
           RightArm.Forearm.bone.get());
}
void MotorcicleHandsPositionController::SetLeftPosition() {
    Record(Pose::Left, LeftArm.Upperarm.bone.get(), LeftArm.Forearm.bone.get(), RightArm.Upperarm.bone.get(),
           RightArm.Forearm.bone.get());
}
void MotorcicleHandsPositionController::SetRightPosition() {
    Record(Pose::Right, LeftArm.Upperarm.bone.get(), LeftArm.Forearm.bone.get(), RightArm.Upperarm.bone.get(),
           RightArm.Forearm.bone.get());
}
void MotorcicleHandsPositionController::SetCharacterMiddlePosition(Transform* a, Transform* b, Transform* c, Transform* d) {
    // The given bones are only read: their angles go into this rider's poses, and the bones bound
    // by SetArms stay bound.
    Record(Pose::Middle, a, b, c, d);
}
void MotorcicleHandsPositionController::SetCharacterLeftPosition(Transform* a, Transform* b, Transform* c, Transform* d) {
    Record(Pose::Left, a, b, c, d);
}
void MotorcicleHandsPositionController::SetCharacterRightPosition(Transform* a, Transform* b, Transform* c, Transform* d) {
    Record(Pose::Right, a, b, c, d);
}

} // namespace game
