/*
 * Follows a target from behind at a distance that collision can shorten. FixedStepUpdate filters
 * the target's position, eases the collision distances and moves targetPos through the dead zone
 * and spring. PostUpdate then turns rotX and rotY by input and movement, derives cameraTarget from
 * targetPos and writes the camera pose. The two halves meet in targetPos, targetDistance and
 * currCollisionTargetDist, while activateTimeout and the rotation timers decide when the camera
 * turns by itself.
 */
#include "camera_input/modes/third_person_camera_mode.h"

#include <cmath>

#include "camera_input/collision/camera_collision.h"
#include "camera_input/config/config.h"
#include "camera_input/config/third_person_config.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/math/math.h"
#include "camera_input/utils/debug_draw.h"
#include "camera_input/utils/ring_primitive.h"
#include "character/hero/target_manager.h"

namespace game {

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.0174533f;

} // namespace

void ThirdPersonCameraMode::TakeModeConfig() { TakeConfig<ThirdPersonConfig>(); }

// Empty when there is no input manager, the slot is not valid or it holds another type, so callers
// can treat all three as no input.
std::optional<bool> ThirdPersonCameraMode::SlotBool(InputType type) const {
    const game::InputManager* input = InputManager.get();
    if (!input) return std::nullopt;
    const auto& slot = input->GetInput(type);
    if (!slot.Valid) return std::nullopt;
    if (const bool* v = std::get_if<bool>(&slot.Value)) return *v;
    return std::nullopt;
}

std::optional<Vector2> ThirdPersonCameraMode::SlotVector2(InputType type) const {
    const game::InputManager* input = InputManager.get();
    if (!input) return std::nullopt;
    const auto& slot = input->GetInput(type);
    if (!slot.Valid) return std::nullopt;
    if (const Vector2* v = std::get_if<Vector2>(&slot.Value)) return *v;
    return std::nullopt;
}

void ThirdPersonCameraMode::Init() {
    CameraMode::Init();
    Transform* target = LiveTarget();
    const Vector3 heroPos = target ? target->position() : cameraTarget;
    if (LerpFromLastPos) targetPos = heroPos;
    if (Camera* camera = VelmoCamera.get()) {
        // A camera exactly at cameraTarget has no direction to look in, so its rotation is left
        // alone.
        if ((cameraTarget - camera->transform()->position()).sqrMagnitude() > 0.0f)
            camera->transform()->LookAt(cameraTarget);
    }
    TakeModeConfig();
    lastTargetPos = heroPos;
    targetVelocity = 0.0f;
    if (dbgRing && !debugRing) {
        const Vector2 dz = ParamVector2("DeadZone");
        debugRing = utils::RingPrimitive::Create(dz.x, dz.y, 0.05f, 32, Color::green);
    }
    targetFilter = PositionFilter(10, 1.0f);
    targetFilter.Reset(heroPos);
    targetFilter.value = heroPos;
    utils::DebugDraw::Enabled = true;
    resetTimeout = 0.0f;
}

void ThirdPersonCameraMode::OnActivate() {
    if (Config* c = config.get()) c->SetCameraMode(DefaultConfiguration);
    // While this runs down, UpdateDir holds the camera behind the target at the default pitch,
    // overriding rotation input for about a second.
    activateTimeout = 1.0f;
    targetVelocity = 0.0f;
}

void ThirdPersonCameraMode::Reset() { activateTimeout = 1.0f; }

void ThirdPersonCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    // With neither spring nor dead zone there is nothing to ease, so targetPos takes the filtered
    // position on each frame instead of waiting for a fixed step.
    if (ParamFloat("Spring") <= 0.0f && ParamVector2("DeadZone").sqrMagnitude() == 0.0f && LiveTarget())
        targetPos = targetFilter.GetValue();
    UpdateTargetDummy();
}

void ThirdPersonCameraMode::FixedStepUpdate() {
    Transform* target = LiveTarget();
    if (!target) return;
    targetFilter.AddSample(target->position());
    // Runs before targetPos moves, so the collision test uses the point left by the previous step
    // or frame.
    UpdateCollision();
    const Vector2 dz = ParamVector2("DeadZone");
    const float spring = ParamFloat("Spring");
    const float dt = Time::deltaTime;
    const Vector3 filtered = targetFilter.GetValue();
    if (dz.sqrMagnitude() == 0.0f) {
        targetPos = Vector3::SmoothDamp(targetPos, filtered, springVelocity, spring, Mathf::Infinity, dt);
        return;
    }
    const Vector3 v = filtered - targetPos;
    const float m = v.magnitude();
    // Inside both radii the follow point rests. With radii of zero or more, this also keeps m = 0
    // from reaching the division below.
    if (m <= dz.x && m <= dz.y) return;
    const Vector3 n = v / m;
    Camera* camera = VelmoCamera.get();
    // The direction is taken in camera space, so the dead zone turns with the camera: dz.x is its
    // sideways radius and dz.y its depth radius.
    const Vector3 local = camera ? camera->transform()->InverseTransformDirection(n) : n;
    const float a = Mathf::Atan2(local.x, local.z);
    // Radius of the dead zone in the target's direction. With DeadZone (2, 1) it is 2 straight
    // sideways, 1 straight ahead and about 1.58 at 45 degrees.
    const float r = Vector3(Mathf::Sin(a) * dz.x, 0.0f, Mathf::Cos(a) * dz.y).magnitude();
    if (GameObject* ring = debugRing.get()) {
        utils::RingPrimitive::Generate(ring, dz.x, dz.y, 0.05f, 32);
        ring->transform()->set_position(targetPos + Vector3::up * 2.0f);
        if (camera) {
            const Vector3 flat = Math::VectorXZ(camera->transform()->forward());
            if (flat.sqrMagnitude() > 0.0f) ring->transform()->set_rotation(Quaternion::LookRotation(flat));
        }
    }
    if (m <= r) return;
    // Moves only by the excess, leaving the target on the edge of the zone: with m = 3 and r = 1
    // the goal lies 2 units along n.
    const Vector3 goal = targetPos + n * (m - r);
    targetPos = Vector3::SmoothDamp(targetPos, goal, springVelocity, spring, Mathf::Infinity, dt);
}

void ThirdPersonCameraMode::UpdateCollision() {
    Camera* camera = VelmoCamera.get();
    if (!camera) return;
    const Vector3 p = targetPos + GetOffsetPos();
    const float D = ParamFloat("Distance");
    const Vector3 h = GetTargetHeadPos();
    const Vector3 dir = camera->transform()->forward();
    CameraCollision* c = collision.get();
    if (c) {
        c->ProcessCollision(p, h, dir, D, collisionTargetDist, collisionDistance);
    } else {
        collisionTargetDist = 1.0f;
        collisionDistance = D;
    }
    // Caps the share by the room left: a distance of 4 out of a wanted 10 allows at most 0.4,
    // which lets UpdateDistance shift the look point 60% of the way to the head.
    if (D > 0.0f && collisionDistance / D < collisionTargetDist) collisionTargetDist = collisionDistance / D;
    // Without a collision component the camera takes the wanted distance at once.
    const float s = !c ? 1.0f : (targetDistance > collisionDistance ? c->GetClipSpeed() : c->GetReturnSpeed());
    // Here s is the share of the gap closed per step, with separate speeds for pulling in and
    // moving back out. From 8 toward 4 with s = 0.25 the result is 7.
    targetDistance = collisionDistance * s + targetDistance * (1.0f - s);
    // Unlike s, t is a smoothing time for SmoothDamp, so a larger value makes the change slower.
    const float t = !c ? 0.0f
                       : (currCollisionTargetDist > collisionTargetDist ? c->GetTargetClipSpeed()
                                                                        : c->GetReturnTargetSpeed());
    currCollisionTargetDist = Mathf::SmoothDamp(currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
                                                t, Mathf::Infinity, Time::deltaTime);
}

void ThirdPersonCameraMode::PostUpdate() {
    // Returning here also skips the pose update, so disabling input freezes the camera as well.
    if (disableInput || !InputManager) return;
    // Without a target the camera holds the pose it has.
    if (!LiveTarget() || !VelmoCamera) return;
    if (SlotBool(InputType::Reset).value_or(false)) activateTimeout = 0.1f;
    UpdateFOV();
    if (std::optional<Vector2> rotate = SlotVector2(InputType::Rotate)) RotateCamera(*rotate);
    // The order matters: UpdateFollow computes the velocity UpdateYRotation reads, UpdateDistance
    // sets the cameraTarget that UpdateDir places the camera from, and UpdateAutoAim comes last
    // because it turns the finished pose.
    UpdateFollow();
    UpdateDistance();
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
}

void ThirdPersonCameraMode::UpdateFOV() {
    if (Camera* camera = VelmoCamera.get()) camera->fieldOfView = ParamFloat("FOV", camera->fieldOfView);
}

void ThirdPersonCameraMode::RotateCamera(const Vector2& given) {
    Vector2 input = given;
    if (!std::isfinite(input.x) || !std::isfinite(input.y)) {
        if (!badInputLogged_) {
            badInputLogged_ = true;
            Debug::LogWarning(std::string(ClassName()) + ": the rotation input is not a finite number; it is ignored.");
        }
        // Zero counts as no rotation, so the idle timer keeps running and the angles stay finite.
        input = Vector2::zero;
    }
    rotationInput = input.sqrMagnitude() > 0.0f;
    rotationInputTimeout += Time::deltaTime;
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        hasRotated = true;
    }
    // Starts from the camera's actual direction, so turns made by auto reset or auto aim, which do
    // not write rotX or rotY, carry over.
    if (Camera* camera = VelmoCamera.get()) Math::ToSpherical(camera->transform()->forward(), rotX, rotY);
    rotY += ParamFloat("RotationSpeedY") * input.y;
    rotX += ParamFloat("RotationSpeedX") * input.x;
    // The limits are in degrees and have the opposite sign to rotY. With RotationYMax 80, a rotY
    // of -1.5 gives d of about 85.9 and is set back to about -1.396.
    const float d = -rotY * kRadToDeg;
    const float yMax = ParamFloat("RotationYMax");
    const float yMin = ParamFloat("RotationYMin");
    if (d > yMax) rotY = -yMax * kDegToRad;
    if (d < yMin) rotY = -yMin * kDegToRad;
}

void ThirdPersonCameraMode::UpdateFollow() {
    const float dt = Time::deltaTime;
    Vector3 step = targetPos - lastTargetPos;
    step.y = 0.0f;
    // Height is ignored and the step is capped at 5 units, so a sudden jump of the target cannot
    // swing the yaw without bound.
    const float m = Mathf::Clamp(step.magnitude(), 0.0f, 5.0f);
    targetVelocity = dt > 0.0f ? m / dt : 0.0f;
    if (std::optional<Vector2> move = SlotVector2(InputType::Move)) {
        if (!std::isfinite(move->x) || !std::isfinite(move->y)) return;
        const Vector2 n = move->normalized();
        // The sine is the sideways part of the move input: 1 for pure right, 0 for straight ahead,
        // so only sideways movement turns the camera. The clamped timer fades the effect in over
        // the first second after manual rotation.
        rotX += Mathf::Clamp01(rotationInputTimeout) * targetVelocity * ParamFloat("FollowCoef") *
                Mathf::Sin(Mathf::Atan2(n.x, n.y)) * dt * 0.2f;
    }
}

Vector3 ThirdPersonCameraMode::GetOffsetPos() const { return OffsetFromCamera(ParamVector3("TargetOffset")); }

void ThirdPersonCameraMode::UpdateDistance() {
    // A share of 1 looks at the offset point, 0 at the head.
    cameraTarget = Vector3::Lerp(targetPos + GetOffsetPos(), GetTargetHeadPos(), 1.0f - currCollisionTargetDist);
}

void ThirdPersonCameraMode::UpdateYRotation() {
    if (rotationInput || !(targetVelocity > 0.1f)) return;
    float d = -rotY * kRadToDeg;
    // Eases the pitch toward the default faster as the target moves faster. After a second without
    // rotation, with velocity 5, AutoYRotation 1 and a 0.02 s frame, a tenth of the gap closes: 30
    // degrees becomes 28 for a default of 10.
    d = Mathf::Lerp(d, ParamFloat("DefaultYRotation"),
                    Mathf::Clamp01(rotationInputTimeout) *
                        Mathf::Clamp01(targetVelocity * ParamFloat("AutoYRotation") * Time::deltaTime));
    rotY = -d * kDegToRad;
}

void ThirdPersonCameraMode::UpdateDir() {
    Camera* camera = VelmoCamera.get();
    Transform* target = LiveTarget();
    if (!camera || !target) return;
    activateTimeout -= Time::deltaTime;
    if (activateTimeout > 0.0f) {
        rotY = -ParamFloat("DefaultYRotation") * kDegToRad;
        float pitch = 0.0f;
        Math::ToSpherical(target->forward(), rotX, pitch);
    }
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    UpdateAutoReset(dir);
    Transform* t = camera->transform();
    // Rotation must be set before position, because the next line backs away along the new
    // forward.
    t->set_rotation(Quaternion::LookRotation(dir));
    t->set_position(cameraTarget - t->forward() * targetDistance);
    // Stored last, so that the next UpdateFollow measures the movement since this pose.
    lastTargetPos = targetPos;
}

void ThirdPersonCameraMode::UpdateAutoReset(Vector3& dir) {
    if (!AutoReset) return;
    const float dt = Time::deltaTime;
    resetTimeout -= dt;
    // Recent manual rotation restarts the wait, so the reset begins only after AutoResetTimeout
    // has run out without more input.
    if (rotationInputTimeout < 0.1f) resetTimeout = AutoResetTimeout;
    if (!(resetTimeout < 0.0f) || !hasRotated) return;
    Transform* target = LiveTarget();
    if (!target) return;
    const float goalPitch = -ParamFloat("DefaultYRotation") * kDegToRad;
    float goalYaw = 0.0f;
    float ignored = 0.0f;
    Math::ToSpherical(target->forward(), goalYaw, ignored);
    // Once both angles are within 0.1 radians of the goal the reset ends, until RotateCamera sets
    // hasRotated again.
    if (Mathf::Abs(goalYaw - rotX) < 0.1f && Mathf::Abs(goalPitch - rotY) < 0.1f) hasRotated = false;
    Vector3 g;
    Math::ToCartesian(goalYaw, goalPitch, g);
    const Quaternion q = Quaternion::FromToRotation(dir, g);
    // Bends only the direction handed back to UpdateDir. With AutoResetSpeed 1 and a 0.02 s frame
    // it covers a fifth of the remaining angle.
    dir = Quaternion::Slerp(Quaternion::identity, q, dt * AutoResetSpeed * 10.0f) * dir;
}

void ThirdPersonCameraMode::UpdateAutoAim() {
    TargetManager* aim = TargetManager::Instance();
    if (!aim || !aim->UseAutoAim) return;
    Transform* t = aim->AutoAimTarget.get();
    const Vector3 o = aim->TargetLocalOffset();
    if (t && !t->gameObject()->activeInHierarchy()) return;
    const bool aiming = SlotBool(InputType::Aim).value_or(false);
    // After a completed aim the camera is left free until Aim is released or the target is gone;
    // only then can another aim start.
    if (currentAutoAimPerformed) {
        if (aiming && t) return;
        currentAutoAimPerformed = false;
        currentAutoAimDuration = 0.0f;
        return;
    }
    Camera* camera = VelmoCamera.get();
    if (!aiming || !t || !camera) return;
    Transform* ct = camera->transform();
    const float dt = Time::deltaTime;
    const Vector3 forward = Vector3::Lerp(ct->forward(), (t->position() + o) - ct->position(), AutoAimSensitivity * dt);
    if (forward.sqrMagnitude() > 0.0f) ct->set_rotation(Quaternion::LookRotation(forward));
    currentAutoAimDuration += dt;
    // Ends the pull after AutoAimDuration seconds of turning, whether or not the camera has
    // reached the target.
    if (currentAutoAimDuration >= AutoAimDuration) currentAutoAimPerformed = true;
}

} // namespace game
