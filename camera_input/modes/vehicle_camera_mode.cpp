/*
 * Follows the vehicle in the fixed step: the live target's position feeds the filter, collision
 * and the target dummy are updated, and then a dead zone or a spring moves the follow point.
 * Without a live target the whole step is skipped.
 */
#include "camera_input/modes/vehicle_camera_mode.h"

#include "camera_input/config/car_config.h"

namespace game {

void VehicleCameraMode::TakeModeConfig() { TakeConfig<CarConfig>(); }

// Turns degrees into radians with the sign flipped: 20 becomes about -0.349.
float VehicleCameraMode::HeldPitch() const { return -ParamFloat("DefaultYRotation") * 0.0174533f; }

void VehicleCameraMode::GameUpdate() { CameraMode::GameUpdate(); }

void VehicleCameraMode::FixedStepUpdate() {
    Transform* target = LiveTarget();
    if (!target) return;
    const Vector3 position = target->position();
    targetFilter.AddSample(position);
    UpdateCollision();
    UpdateTargetDummy();
    const float dt = Time::deltaTime;
    if (dt > 0.0f) {
        targetVelocity = (position - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
    if (ParamVector2("DeadZone").sqrMagnitude() != 0.0f) {
        FollowDeadZone(targetFilter.GetValue());
    } else {
        // Damping starts from the follow point stored by the previous step, so lastTargetPos must
        // be written back afterwards.
        targetPos = Vector3::SmoothDamp(lastTargetPos, position, springVelocity, ParamFloat("Spring"), Mathf::Infinity, dt);
        lastTargetPos = targetPos;
    }
}

} // namespace game
