/*
 * Turns the camera at a steady rate about its look point, at a pitch taken from the parameters.
 * Init aims it and attaches the parameter sets, OnActivate records the distance, and PostUpdate
 * builds each pose. The yaw is read back from the camera every frame, so the turn goes on from
 * whatever pose the camera has.
 */
#include "camera_input/modes/dead_camera_mode.h"

#include "camera_input/collision/camera_collision.h"
#include "camera_input/config/dead_config.h"
#include "camera_input/math/math.h"

namespace game {

void DeadCameraMode::Init() {
    CameraMode::Init();
    if (Camera* camera = VelmoCamera.get()) {
        // A camera standing exactly on the look point has no direction to look in, so its rotation
        // is kept.
        if ((cameraTarget - camera->transform()->position()).sqrMagnitude() > 0.0f)
            camera->transform()->LookAt(cameraTarget);
    }
    TakeConfig<DeadConfig>();
}

void DeadCameraMode::OnActivate() {
    if (Camera* camera = VelmoCamera.get())
        targetDistance = Vector3::Distance(camera->transform()->position(), cameraTarget);
}

void DeadCameraMode::PostUpdate() {
    Camera* camera = VelmoCamera.get();
    Transform* target = LiveTarget();
    if (!camera || !target) return;
    Transform* t = camera->transform();
    camera->fieldOfView = ParamFloat("FOV", camera->fieldOfView);
    Math::ToSpherical(t->forward(), rotX, rotY);
    // RotationSpeed is in radians per second.
    angle = ParamFloat("RotationSpeed") * Time::deltaTime;
    rotX += angle;
    // Angle is in degrees downward while rotY is radians upward: 30 becomes about -0.524.
    rotY = -ParamFloat("Angle") * 0.0174533f;
    CameraCollision* c = collision.get();
    if (ParamBool("Collision") && c) {
        float ratio = 1.0f;
        float distance = 0.0f;
        c->ProcessCollision(cameraTarget, GetTargetHeadPos(), t->forward(), ParamFloat("Distance"), ratio, distance);
        // Moving in uses the clip speed, moving out the return speed: from 8 toward 5 with a
        // factor of 0.5 gives 6.5.
        const float s = targetDistance > distance ? c->GetClipSpeed() : c->GetReturnSpeed();
        targetDistance = Mathf::LerpUnclamped(targetDistance, distance, s);
    }
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    t->set_rotation(Quaternion::LookRotation(dir));
    // The rotation is set first because both the offset and the position read the camera's new
    // axes.
    cameraTarget = target->position() + OffsetFromCamera(ParamVector3("TargetOffset"));
    t->set_position(cameraTarget - t->forward() * targetDistance);
}

} // namespace game
