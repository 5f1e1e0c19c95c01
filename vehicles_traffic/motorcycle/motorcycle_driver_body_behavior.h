#pragma once
#include "core/game.h"

namespace game {

// The rider's head and chest follow where the camera looks, within the yaw limits; looking
// back or beyond the limits they return to the start pose. Nothing moves while the game is
// paused or the hero is not seated.
class MotorcycleDriverBodyBehavior : public Behaviour {
    COMPONENT(MotorcycleDriverBodyBehavior)
public:
    // bound to the hero's bones when he gets on
    Ref<Transform> Head;
    Ref<Transform> Chest;
    Ref<Transform> Spine;

    // editor values
    float LeftAngleLimit = 90.0f;
    float RightAngleLimit = 110.0f;

    // run-time state
    float yAngle = 0.0f;
    float chestRotation = 0.0f;
    Quaternion HeadStart;
    Quaternion ChestStart;
    Vector3 HeadStartVector3;
    Vector3 ChestStartVector3;
    Ref<Transform> motoSpecificTransform;
    bool turnToRight = false;

    // Binds the bones and records their rest pose.
    void SetBones(Transform* head, Transform* chest, Transform* spine);

    void Start() override;
    void LateUpdate() override;

private:
    void RecordStart();
};

} // namespace game
