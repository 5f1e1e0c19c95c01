/*
 * Follows a moving target through a dead zone and a spring, draws the camera back with speed, and
 * turns it toward the motion once the stick has rested. GameUpdate samples the velocity of the
 * follow point targetPos, FixedStepUpdate moves that point and works out collision, and PostUpdate
 * makes the pose. Within PostUpdate the order counts: RotateCamera sets the angles and
 * UpdateDistance the look point, and UpdateDir places the camera from both. Filters, timers and
 * smoothed distances carry over between steps.
 */
#include "camera_input/modes/fly_camera_mode.h"

#include <cmath>

#include "camera_input/collision/camera_collision.h"
#include "camera_input/config/config.h"
#include "camera_input/config/fly_config.h"
#include "camera_input/controls/controls.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/math/math.h"
#include "camera_input/utils/debug_draw.h"
#include "camera_input/utils/ring_primitive.h"

namespace game {

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.0174533f;

float PitchOf(const Vector3& v) {
    float yaw = 0.0f;
    float pitch = 0.0f;
    Math::ToSpherical(v, yaw, pitch);
    return pitch;
}

float YawOf(const Vector3& v) {
    float yaw = 0.0f;
    float pitch = 0.0f;
    Math::ToSpherical(v, yaw, pitch);
    return yaw;
}

Vector3 Direction(float yaw, float pitch) {
    Vector3 dir;
    Math::ToCartesian(yaw, pitch, dir);
    return dir;
}

} // namespace

void FlyCameraMode::TakeModeConfig() {
    TakeConfig<FlyConfig>();
    // Every flight starts from fresh sets, "Default" current.
    if (Config* c = config.get()) c->LoadDefault();
}

// The pitch follows the filtered velocity, so a climb tips the view up and a descent tips it down.
float FlyCameraMode::HeldPitch() const { return PitchOf(velocityFilter.GetValue()); }

// An empty result means no input manager, an invalid slot or a value of another type, which a
// caller can tell apart from a held false.
std::optional<bool> FlyCameraMode::SlotBool(InputType type) const {
    const game::InputManager* input = InputManager.get();
    if (!input) return std::nullopt;
    const auto& slot = input->GetInput(type);
    if (!slot.Valid) return std::nullopt;
    if (const bool* v = std::get_if<bool>(&slot.Value)) return *v;
    return std::nullopt;
}

void FlyCameraMode::Init() {
    CameraMode::Init();
    Transform* target = LiveTarget();
    const Vector3 position = target ? target->position() : cameraTarget;
    if (LerpFromLastPos) targetPos = position;
    if (Camera* camera = VelmoCamera.get()) {
        if ((cameraTarget - camera->transform()->position()).sqrMagnitude() > 0.0f)
            camera->transform()->LookAt(cameraTarget);
    }
    // The sets have to be attached before the dead zone is read for the ring below.
    TakeModeConfig();
    lastTargetPos = position;
    targetVelocity = Vector3::zero;
    if (dbgRing && !debugRing) {
        const Vector2 dz = ParamVector2("DeadZone");
        debugRing = utils::RingPrimitive::Create(dz.x, dz.y, 0.05f, 32, Color::green);
    }
    // New filters seeded with the present position and zero velocity keep samples of an earlier
    // flight out of this one.
    targetFilter = PositionFilter(10, 1.0f);
    targetFilter.Reset(position);
    targetFilter.value = position;
    velocityFilter = PositionFilter(10, 1.0f);
    velocityFilter.Reset(Vector3::zero);
    utils::DebugDraw::Enabled = true;
    resetTimeout = 0.0f;
}

void FlyCameraMode::OnActivate() {
    if (Config* c = config.get()) c->SetCameraMode(DefaultConfiguration);
    targetVelocity = Vector3::zero;
    // For the next second UpdateDir holds the view along the target's heading.
    activateTimeout = 1.0f;
}

void FlyCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    Transform* target = LiveTarget();
    // With neither a spring nor a dead zone there is nothing to smooth, so the follow point is put
    // on the target each frame instead of waiting for the next fixed step.
    if (ParamFloat("Spring") <= 0.0f && ParamVector2("DeadZone").sqrMagnitude() == 0.0f && target)
        targetPos = target->position();
    UpdateTargetDummy();
    const float dt = Time::deltaTime;
    // A frame of zero length would divide by zero; it keeps the last velocity and adds no sample.
    if (dt > 0.0f) {
        targetVelocity = (targetPos - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
}

void FlyCameraMode::FixedStepUpdate() {
    Transform* target = LiveTarget();
    if (!target) return;
    targetFilter.AddSample(target->position());
    // Runs before the follow point moves, so collision is worked out for the point the previous
    // step left.
    UpdateCollision();
    FollowDeadZone(targetFilter.GetValue());
}

void FlyCameraMode::FollowDeadZone(const Vector3& goalPoint) {
    const Vector2 dz = ParamVector2("DeadZone");
    const float spring = ParamFloat("Spring");
    const float dt = Time::deltaTime;
    if (dz.sqrMagnitude() == 0.0f) {
        targetPos = Vector3::SmoothDamp(targetPos, goalPoint, springVelocity, spring, Mathf::Infinity, dt);
        return;
    }
    const Vector3 v = goalPoint - targetPos;
    const float m = v.magnitude();
    // Within both radii the target is inside the zone whatever its direction. This also catches a
    // distance of 0 before the division below.
    if (m <= dz.x && m <= dz.y) return;
    const Vector3 n = v / m;
    Camera* camera = VelmoCamera.get();
    const Vector3 local = camera ? camera->transform()->InverseTransformDirection(n) : n;
    const float a = Mathf::Atan2(local.x, local.z);
    // The reach of the zone depends on where the target lies as the camera sees it: dz.x to the
    // side, dz.y ahead. With a zone of (3, 4) and the target 6 units straight ahead, r is 4 and
    // the follow point heads 2 units forward, which leaves the target on the edge.
    const float r = Vector3(Mathf::Sin(a) * dz.x, 0.0f, Mathf::Cos(a) * dz.y).magnitude();
    if (GameObject* ring = debugRing.get()) {
        utils::RingPrimitive::Generate(ring, dz.x, dz.y, 0.05f, 32);
        ring->transform()->set_position(targetPos + Vector3::up * 2.0f);
    }
    if (m <= r) return;
    targetPos = Vector3::SmoothDamp(targetPos, targetPos + n * (m - r), springVelocity, spring, Mathf::Infinity, dt);
}

void FlyCameraMode::UpdateCollision() {
    Camera* camera = VelmoCamera.get();
    if (!camera) return;
    const Vector3 p = targetPos + GetOffsetPos();
    // The rollback was set from the speed in the last UpdateDir and lengthens the distance asked
    // for here.
    const float D = ParamFloat("Distance") + rollbackDistance;
    const Vector3 h = GetTargetHeadPos();
    CameraCollision* c = collision.get();
    if (c) {
        c->ProcessCollision(p, h, camera->transform()->forward(), D, collisionTargetDist, collisionDistance);
    } else {
        collisionTargetDist = 1.0f;
        collisionDistance = D;
    }
    // The ratio may not exceed the share of the distance that is free: 4 of 10 units caps it at
    // 0.4. The test on D keeps the division valid.
    if (D > 0.0f && collisionDistance / D < collisionTargetDist) collisionTargetDist = collisionDistance / D;
    const float s = !c ? 1.0f : (targetDistance > collisionDistance ? c->GetClipSpeed() : c->GetReturnSpeed());
    // Moving in and moving out have their own blend factors: from 10 toward 4 with 0.5 gives 7.
    // Without a collision component the factor is 1 and the distance is taken over at once.
    targetDistance = collisionDistance * s + targetDistance * (1.0f - s);
    const float t = !c ? 0.0f
                       : (currCollisionTargetDist > collisionTargetDist ? c->GetTargetClipSpeed()
                                                                        : c->GetReturnTargetSpeed());
    currCollisionTargetDist = Mathf::SmoothDamp(currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
                                                t, Mathf::Infinity, Time::deltaTime);
}

void FlyCameraMode::PostUpdate() {
    Camera* camera = VelmoCamera.get();
    if (!camera || !LiveTarget()) return;
    // Brings the view back behind the target for about a tenth of a second, through the same timer
    // that activation uses.
    if (SlotBool(InputType::Reset).value_or(false)) activateTimeout = 0.1f;
    camera->fieldOfView = ParamFloat("FOV", camera->fieldOfView);
    RotateCamera();
    UpdateDistance();
    UpdateDir();
}

void FlyCameraMode::RotateCamera() {
    Vector2 input(Controls::GetAxis("Horizontal_R"), Controls::GetAxis("Vertical_R"));
    // The angles are read back from the camera each frame, so a single NaN written into its
    // rotation would persist; such input counts as none.
    if (!std::isfinite(input.x) || !std::isfinite(input.y)) {
        if (!badInputLogged_) {
            badInputLogged_ = true;
            Debug::LogWarning(std::string(ClassName()) + ": the rotation input is not a finite number; it is ignored.");
        }
        input = Vector2::zero;
    }
    rotationInput = input.sqrMagnitude() > 0.0f;
    rotationInputTimeout += Time::deltaTime;
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        // Touching the stick drops the automatic turn back to its lowest speed.
        autoRotSpeed = ParamFloat("AutoTurnMinSpeed");
    }
    if (Camera* camera = VelmoCamera.get()) Math::ToSpherical(camera->transform()->forward(), rotX, rotY);
    rotY += ParamFloat("RotationSpeedY") * input.y;
    rotX += ParamFloat("RotationSpeedX") * input.x;
    // The limits are degrees downward and rotY is radians upward, hence the sign changes: a
    // RotationYMax of 60 stops rotY at about -1.047.
    const float d = -rotY * kRadToDeg;
    const float yMax = ParamFloat("RotationYMax");
    const float yMin = ParamFloat("RotationYMin");
    if (d > yMax) rotY = -yMax * kDegToRad;
    if (d < yMin) rotY = -yMin * kDegToRad;
}

void FlyCameraMode::UpdateDistance() {
    // A ratio of 1 looks at the offset follow point and 0 at the head; 0.25 lies three quarters of
    // the way to the head.
    cameraTarget = Vector3::Lerp(targetPos + GetOffsetPos(), GetTargetHeadPos(), 1.0f - currCollisionTargetDist);
}

void FlyCameraMode::UpdateDir() {
    Camera* camera = VelmoCamera.get();
    Transform* target = LiveTarget();
    if (!camera || !target) return;
    activateTimeout -= Time::deltaTime;
    if (activateTimeout > 0.0f) {
        rotY = HeldPitch();
        rotX = YawOf(target->forward());
    }
    UpdateAutoReset();
    Transform* t = camera->transform();
    t->set_rotation(Quaternion::LookRotation(Direction(rotX, rotY)));
    // The clamp limits the pull-back to one extra Distance: with Distance 8, SpeedRollback 0.02
    // and a speed of 25 the share is 0.5, so 4 units are added.
    rollbackDistance = ParamFloat("Distance") * Mathf::Clamp01(ParamFloat("SpeedRollback") * velocityFilter.GetValue().magnitude());
    t->set_position(cameraTarget - t->forward() * targetDistance);
    // Recorded after the pose is written, so the next GameUpdate measures one frame of movement.
    if (RecordsLastTargetPosPerFrame()) lastTargetPos = targetPos;
}

void FlyCameraMode::UpdateAutoReset() {
    if (!ParamBool("AutoReset")) return;
    const float dt = Time::deltaTime;
    resetTimeout -= dt;
    // Recent stick input winds the pause up again, after the decrement, so the full time counts
    // from the last touch.
    if (rotationInputTimeout < 0.1f) resetTimeout = ParamFloat("AutoResetTimeout");
    if (resetTimeout > 0.0f) {
        autoCameraVelocityTurn = false;
        return;
    }
    resetTimeout = 0.0f;
    const float v = targetVelocity.magnitude() * 3.6f;
    const float W = ParamFloat("WhenRotateSpeed");
    const float minSpeed = ParamFloat("AutoTurnMinSpeed");
    float goalYaw = rotX;
    // Two thresholds stop the turn from flickering on and off: with WhenRotateSpeed 20 it starts
    // above 20 and holds while the scaled speed stays above 2. The speed is multiplied by 3.6
    // first, so 10 units per second compares as 36.
    if (v > W || (autoCameraVelocityTurn && v > 0.1f * W)) {
        goalYaw = YawOf(targetVelocity);
        autoCameraVelocityTurn = true;
    } else {
        autoRotSpeed = minSpeed;
        if (v < 0.1f * W) autoCameraVelocityTurn = false;
    }
    const float goalPitch = HeldPitch();
    const Vector3 current = Direction(rotX, rotY);
    const Quaternion q = Quaternion::FromToRotation(current, Direction(goalYaw, goalPitch));
    const float a = Quaternion::Angle(Quaternion::identity, q);
    // The speed in degrees per second climbs by the acceleration factor each frame while the
    // remaining angle is large: from 10 with a factor of 1.1 and 40 degrees to go it becomes 11,
    // up to AutoTurnMaxSpeed.
    autoRotSpeed = Mathf::Clamp(a, autoRotSpeed,
                                Mathf::Min(autoRotSpeed * ParamFloat("AutoTurnAcceleration"), ParamFloat("AutoTurnMaxSpeed")));
    // Only this frame's share of the whole turn is taken, and the angles are then read from the
    // turned direction, so yaw and pitch move together along one arc.
    const Quaternion r = Quaternion::RotateTowards(Quaternion::identity, q, autoRotSpeed * dt);
    // No turn at all (the engine's angle reads 0 below about 0.1 degree, so test the parts).
    if (r.x == 0.0f && r.y == 0.0f && r.z == 0.0f) autoRotSpeed = minSpeed;
    Math::ToSpherical(r * current, rotX, rotY);
}

} // namespace game
