#pragma once
#include "core/game.h"

namespace game {

// The rider's arms and upper body follow the handlebar: between three recorded poses per
// arm bone (turned left, middle, turned right) by the handlebar's angle, and the spine and
// chest shifted toward the steered side.
class MotorcicleHandsPositionController : public Behaviour {
    COMPONENT(MotorcicleHandsPositionController)
public:
    // One recorded bone rotation (Euler angles), its quaternion computed once.
    struct BoneState {
        Vector3 rotation;
        Quaternion _QRotation;
        bool rotInit = false;
        Quaternion QRotation() {
            if (!rotInit) {
                _QRotation = Quaternion::Euler(rotation);
                rotInit = true;
            }
            return _QRotation;
        }
        void Record(const Vector3& euler) {
            rotation = euler;
            rotInit = false;
        }
    };
    struct BoneHandler {
        BoneState* curState = nullptr;
        Ref<Transform> bone;
        BoneState TurnLeftState;
        BoneState MiddleState;
        BoneState TurnRightState;
        // The bone between its middle pose and the pose of the side t points to, by |t|.
        void Lerp(float t);
    };
    struct Arm {
        BoneHandler Upperarm;
        BoneHandler Forearm;
    };
    struct Spine {
        Ref<Transform> spineTransform;
        Vector3 maxSpinePosition;
        Vector3 zeroSpinePosition;
        Ref<Transform> chestTransform;
        Vector3 maxChestPosition;
        Vector3 zeroChestPosition;
    };

    // editor values
    Spine spine;
    Arm LeftArm;
    Arm RightArm;
    Ref<Transform> SteeringWheel;
    float MaxSteeringAngle = 40.0f;
    float ZeroSteeringAngle = 0.0f;

    void SetArms(Transform* lUpperArm, Transform* lForeArm, Transform* rUpperArm, Transform* rForeArm);
    // The steer share of a handlebar angle: (angle - zero) / max within -1..1, the angle read
    // in -180..180; 0 with no maximum.
    float SteerShare(float handlebarZ) const;

    // pose recording: from the model's bones (bound arms), or from another character's
    void SetMiddlePosition();
    void SetLeftPosition();
    void SetRightPosition();
    void SetCharacterMiddlePosition(Transform* lUpperArm, Transform* lForeArm, Transform* rUpperArm, Transform* rForeArm);
    void SetCharacterLeftPosition(Transform* lUpperArm, Transform* lForeArm, Transform* rUpperArm, Transform* rForeArm);
    void SetCharacterRightPosition(Transform* lUpperArm, Transform* lForeArm, Transform* rUpperArm, Transform* rForeArm);

    void Update() override;

private:
    enum class Pose { Left, Middle, Right };
    void Record(Pose pose, Transform* lUpperArm, Transform* lForeArm, Transform* rUpperArm, Transform* rForeArm);
};

} // namespace game
