/*
 * Turns the bones bound by SetBones toward the main camera's view after the frame's animation, and
 * eases them back when the view is out of reach. Start and SetBones both record the rest pose, so
 * it belongs to whichever bones are bound last.
 */
#include "vehicles_traffic/motorcycle/motorcycle_driver_body_behavior.h"

#include "character/vehicles/player_interactions_manager.h"
#include "vehicles_traffic/guns/gun_aim.h"

namespace game {

void MotorcycleDriverBodyBehavior::Start() {
    motoSpecificTransform = transform()->parent();
    RecordStart();
}

void MotorcycleDriverBodyBehavior::SetBones(Transform* head, Transform* chest, Transform* spine) {
    Head = head;
    Chest = chest;
    Spine = spine;
    RecordStart();
}

void MotorcycleDriverBodyBehavior::RecordStart() {
    if (Head) {
        HeadStart = Head->localRotation();
        HeadStartVector3 = Head->localEulerAngles();
    }
    if (Chest) {
        ChestStart = Chest->localRotation();
        ChestStartVector3 = Chest->localEulerAngles();
    }
}

void MotorcycleDriverBodyBehavior::LateUpdate() {
    if (Time::timeScale == 0.0f) return;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->sitInVehicle) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 view = camera->transform()->forward();
    Transform* frame = motoSpecificTransform ? motoSpecificTransform.get() : transform();
    // A view more than about 101 degrees off the rider's forward, or more than about 37 below the
    // horizon, is given 180, which lies beyond the default limits and so leads to the return
    // branch.
    if (Vector3::Dot(transform()->forward(), view) < -0.2f || Vector3::Dot(Vector3::up, view) < -0.6f)
        yAngle = 180.0f;
    else
        yAngle = gun_aim::RelativeYaw(frame->forward(), view);
    chestRotation = yAngle * 0.5f;
    turnToRight = yAngle > 0.0f;
    if (yAngle < -LeftAngleLimit || yAngle > RightAngleLimit) {
        if (Head) Head->set_localRotation(Quaternion::Lerp(Head->localRotation(), HeadStart, 0.1f));
        if (Chest) Chest->set_localRotation(Quaternion::Lerp(Chest->localRotation(), ChestStart, 0.1f));
        return;
    }
    // The head closes a tenth of the gap each frame, while the chest takes half the yaw at once: a
    // view at 60 sets it to 30.
    if (Head) Head->set_rotation(Quaternion::Lerp(Head->rotation(), camera->transform()->rotation(), 0.1f));
    if (Chest) {
        const Vector3 e = Chest->localEulerAngles();
        Chest->set_localEulerAngles(Vector3(e.x, chestRotation, e.z));
    }
}

} // namespace game
