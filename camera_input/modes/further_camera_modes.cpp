/*
 * Drives the camera for first-person, free-moving debug, idle, look-at, orbit, role-playing and
 * strategy views. Each Init runs the base Init and then attaches its own parameter sets, which the
 * later steps read. Where a mode has an OnActivate it sets the starting view, and PostUpdate turns
 * input and parameters into the frame's pose. Input comes mainly through typed slots that may be
 * empty, and an empty slot leaves the state alone. Yaw is held in radians, while the pitch limits
 * in the parameters are degrees downward.
 */
#include "camera_input/modes/further_camera_modes.h"

#include <cmath>

#include "camera_input/config/config.h"
#include "camera_input/config/debug_config.h"
#include "camera_input/config/empty_config.h"
#include "camera_input/config/fps_config.h"
#include "camera_input/config/look_at_config.h"
#include "camera_input/config/orbit_config.h"
#include "camera_input/config/rpg_config.h"
#include "camera_input/config/rts_config.h"
#include "camera_input/collision/camera_collision.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/math/interpolation.h"
#include "camera_input/math/math.h"
#include "camera_input/utils/cursor_locking.h"

namespace game {

namespace {
constexpr float kDegToRad = Mathf::Deg2Rad;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The direction of yaw x and pitch y (up positive).
Vector3 Direction(float yaw, float pitch) {
    Vector3 dir;
    Math::ToCartesian(yaw, pitch, dir);
    return dir;
}

// Writes a pose only when it is finite, so bad input never reaches the camera.
void Place(Camera* camera, const Vector3& position, const Vector3& lookDir) {
    // Position and rotation are written together or not at all. A zero direction is refused
    // because it defines no rotation.
    if (!camera || !Finite(position) || !Finite(lookDir) || lookDir.sqrMagnitude() <= 0.0f) return;
    camera->transform()->set_position(position);
    camera->transform()->set_rotation(Quaternion::LookRotation(lookDir));
}
} // namespace

// --- table reads --------------------------------------------------------------------------

template <class T>
static std::optional<T> ReadSlot(const game::InputManager* input, InputType type) {
    if (!input) return std::nullopt;
    const auto& slot = input->GetInput(type);
    if (!slot.Valid) return std::nullopt;
    // Asking for a pointer gives null when the slot holds another type, so a mismatch reads as no
    // input instead of throwing.
    if (const T* held = std::get_if<T>(&slot.Value)) return *held;
    return std::nullopt;
}

std::optional<bool> TableCameraMode::SlotBool(InputType type) const { return ReadSlot<bool>(InputManager.get(), type); }
std::optional<float> TableCameraMode::SlotFloat(InputType type) const {
    auto v = ReadSlot<float>(InputManager.get(), type);
    // A NaN or infinite value is treated as no input, so callers need no check of their own.
    return v && std::isfinite(*v) ? v : std::nullopt;
}
std::optional<Vector2> TableCameraMode::SlotVector2(InputType type) const {
    auto v = ReadSlot<Vector2>(InputManager.get(), type);
    return v && Finite(*v) ? v : std::nullopt;
}
std::optional<Vector3> TableCameraMode::SlotVector3(InputType type) const {
    auto v = ReadSlot<Vector3>(InputManager.get(), type);
    return v && Finite(*v) ? v : std::nullopt;
}

void TableCameraMode::ApplyFOV() {
    // The present value is the fallback, so a set without "FOV" leaves the field of view alone.
    if (Camera* camera = VelmoCamera.get()) camera->fieldOfView = ParamFloat("FOV", camera->fieldOfView);
}

// --- first person -------------------------------------------------------------------------

void FPSCameraMode::Init() {
    CameraMode::Init();
    TakeConfig<FPSConfig>();
}

Vector3 FPSCameraMode::EyePoint() {
    Transform* target = LiveTarget();
    const Vector3 base = target ? target->position() : cameraTarget;
    // The offset is added along the world axes and does not turn with the target.
    return base + ParamVector3("TargetOffset");
}

void FPSCameraMode::OnActivate() {
    Transform* target = LiveTarget();
    if (target) Math::ToSpherical(target->forward(), rotX, rotY);
    Place(VelmoCamera.get(), EyePoint(), Direction(rotX, rotY));
    // Matches the visible state that OnDeactivate leaves behind, so PostUpdate sees a change and
    // hides the target if the set asks for it.
    targetHide = false;
    activateTimeout = 1.0f;
}

// Lines the view up with the target again for a tenth of a second, during which PostUpdate ignores
// the stick.
void FPSCameraMode::Reset() { activateTimeout = 0.1f; }

// The next mode may look at the target from outside, so its renderers must be on again.
void FPSCameraMode::OnDeactivate() { ShowTarget(true); }

void FPSCameraMode::ShowTarget(bool show) {
    Transform* target = Target.get();
    if (!target) return;
    // The argument true takes in inactive children too, so a part switched on later already has
    // the right visibility.
    for (Renderer* renderer : target->gameObject()->GetComponentsInChildren<Renderer>(true)) renderer->set_enabled(show);
}

void FPSCameraMode::PostUpdate() {
    if (disableInput || !InputManager) return;
    activateTimeout -= Time::deltaTime;
    Transform* target = LiveTarget();
    // While the timer runs, the view copies the target's heading and the target's visibility is
    // left alone; after that the stick takes over.
    if (activateTimeout > 0.0f) {
        if (target) Math::ToSpherical(target->forward(), rotX, rotY);
    } else {
        const bool hide = ParamBool("HideTarget");
        // Acts only on a change, which spares a walk through the renderers each frame and still
        // follows a switch of parameter set.
        if (hide != targetHide) {
            targetHide = hide;
            ShowTarget(!hide);
        }
    }
    ApplyFOV();
    if (auto rotate = SlotVector2(InputType::Rotate); rotate && activateTimeout <= 0.0f) {
        // An input of 10 at a speed of 2 turns by 10 * 2 * 0.01 = 0.2 radians, about 11.5 degrees.
        rotX += rotate->x * ParamFloat("RotationSpeedX") * 0.01f;
        rotY += rotate->y * ParamFloat("RotationSpeedY") * 0.01f;
        // The limits are downward pitch in degrees.
        const float down = Mathf::Clamp(-rotY / kDegToRad, ParamFloat("RotationYMin", -80.0f), ParamFloat("RotationYMax", 80.0f));
        // Back to radians upward. With limits of -80 and 80, a rotY of 1.5 is about -85.9
        // downward, is held at -80 and returns as about 1.396.
        rotY = -down * kDegToRad;
    }
    cameraTarget = EyePoint();
    Place(VelmoCamera.get(), cameraTarget, Direction(rotX, rotY));
}

// --- debug -----------------------------------------------------------------------------------

void DebugCameraMode::Init() {
    CameraMode::Init();
    TakeConfig<DebugConfig>();
}

void DebugCameraMode::OnActivate() {
    if (Transform* target = LiveTarget()) cameraTarget = target->position();
    // Starts from the view the camera already has, so switching to this mode causes no jump.
    if (Camera* camera = VelmoCamera.get()) Math::ToSpherical(camera->transform()->forward(), rotX, rotY);
}

void DebugCameraMode::PostUpdate() {
    Camera* camera = VelmoCamera.get();
    if (!camera) return;
    ApplyFOV();
    // The mouse turns the view only while the cursor is locked; the movement keys below work
    // either way.
    if (utils::CursorLocking::IsLocked) {
        const float mx = Input::HasAxis("Mouse X") ? Input::GetAxis("Mouse X") : 0.0f;
        const float my = Input::HasAxis("Mouse Y") ? Input::GetAxis("Mouse Y") : 0.0f;
        rotX += mx * ParamFloat("RotationSpeedX") * 0.01f;
        // 1.55 radians is just short of straight up or down (about 1.571). At the pole forward
        // would be parallel to up, and the cross product for right would vanish.
        rotY = Mathf::Clamp(rotY + my * ParamFloat("RotationSpeedY") * 0.01f, -1.55f, 1.55f);
    }
    const Vector3 forward = Direction(rotX, rotY);
    const Vector3 right = Vector3::Cross(Vector3::up, forward).normalized();
    Vector3 move;
    if (Input::GetKey(KeyCode::W)) move += forward;
    if (Input::GetKey(KeyCode::S)) move -= forward;
    if (Input::GetKey(KeyCode::D)) move += right;
    if (Input::GetKey(KeyCode::A)) move -= right;
    // Normalizing keeps diagonal movement as fast as straight movement, and opposite keys cancel
    // out. A MoveSpeed of 1.5 gives 15 units per second.
    const Vector3 position =
        camera->transform()->position() + move.normalized() * (ParamFloat("MoveSpeed") * 10.0f * Time::deltaTime);
    Place(camera, position, forward);
}

// --- empty -----------------------------------------------------------------------------------

void EmptyCameraMode::Init() {
    CameraMode::Init();
    TakeConfig<EmptyConfig>();
}

void EmptyCameraMode::OnActivate() {
    Camera* camera = VelmoCamera.get();
    // When the camera is exactly on the look point there is no direction to aim in, so the
    // rotation stays.
    if (camera && (cameraTarget - camera->transform()->position()).sqrMagnitude() > 0.0f)
        camera->transform()->LookAt(cameraTarget);
}

// --- look at ---------------------------------------------------------------------------------

void LookAtCameraMode::Init() {
    CameraMode::Init();
    TakeConfig<LookAtConfig>();
}

// Only records the start, the goal and the timer; PostUpdate plays the move. A call during a
// running move starts over from the pose and look point reached so far. A point that is not finite
// is ignored and the running move goes on.
void LookAtCameraMode::LookAt(const Vector3& point, float timeout) {
    Camera* camera = VelmoCamera.get();
    if (!camera || !Finite(point)) return;
    // A plain look keeps the camera where it is; the overload with a position raises this flag
    // again afterwards.
    hasFrom = false;
    oldTarget = cameraTarget;
    newTarget = point;
    oldRot = camera->transform()->rotation();
    const Vector3 dir = point - camera->transform()->position();
    newRot = dir.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(dir) : oldRot;
    targetTimeoutMax = std::max(timeout, 0.0f);
    targetTimeout = targetTimeoutMax;
    // Lets the finish callbacks run once more, at the end of this move.
    finishedRun_ = false;
}

void LookAtCameraMode::LookAt(const Vector3& from, const Vector3& point, float timeout) {
    // Has to come first, since it clears hasFrom and aims newRot from the present position. The
    // aim is then worked out again from the place where the camera will arrive.
    LookAt(point, timeout);
    if (!Finite(from)) return;
    fromPosition = from;
    hasFrom = true;
    const Vector3 dir = point - from;
    if (dir.sqrMagnitude() > 0.0f) newRot = Quaternion::LookRotation(dir);
}

// Keeps the current look point and moves only the camera.
void LookAtCameraMode::LookFrom(const Vector3& from, float timeout) { LookAt(from, cameraTarget, timeout); }

int LookAtCameraMode::RegisterFinishCallback(OnLookAtFinished callback) {
    // The counter only goes up, so an id that was unregistered is not handed out again and cannot
    // remove a later callback.
    const int id = nextCallbackId_++;
    finishedCallback.emplace_back(id, std::move(callback));
    return id;
}

void LookAtCameraMode::UnregisterFinishCallback(int id) {
    std::erase_if(finishedCallback, [id](const auto& entry) { return entry.first == id; });
}

// With a live target the move is restarted at every fixed step, toward a point one unit above it,
// so the camera trails the target by a short blend.
void LookAtCameraMode::FixedStepUpdate() {
    if (Transform* target = LiveTarget()) {
        const Vector3 point = target->position() + Vector3::up;
        // A requested camera position is passed on again, because the plain form would drop it.
        if (hasFrom) LookAt(fromPosition, point, 0.1f);
        else LookAt(point, 0.1f);
    }
}

void LookAtCameraMode::PostUpdate() {
    Camera* camera = VelmoCamera.get();
    if (!camera) return;
    ApplyFOV();
    if (targetTimeout > 0.0f) {
        targetTimeout = std::max(0.0f, targetTimeout - Time::deltaTime);
        // Progress runs from 0 to 1: with 0.5 of 2 seconds left, t is 0.75.
        const float t = targetTimeoutMax > 0.0f ? 1.0f - targetTimeout / targetTimeoutMax : 1.0f;
        Transform* ct = camera->transform();
        // The blend starts from the position reached so far, not from a stored one, so each frame
        // covers a share of the way that remains.
        if (hasFrom) ct->set_position(Vector3::Lerp(ct->position(), fromPosition, Interpolation::LerpS(0.0f, 1.0f, t)));
        // Either the look point glides and the camera turns to face it, or the rotation itself is
        // blended and the look point takes its final value at once. The first keeps the camera
        // aimed at the moving point while its position changes too.
        if (ParamBool("InterpolateTarget")) {
            cameraTarget = Interpolation::LerpS(oldTarget, newTarget, t);
            const Vector3 dir = cameraTarget - ct->position();
            if (dir.sqrMagnitude() > 0.0f) ct->set_rotation(Quaternion::LookRotation(dir));
        } else {
            ct->set_rotation(Quaternion::Slerp(oldRot, newRot, Interpolation::LerpS(0.0f, 1.0f, t)));
            cameraTarget = newTarget;
        }
    }
    if (targetTimeout <= 0.0f && !finishedRun_) {
        // Set before the callbacks run, so a callback that starts another LookAt can lower it
        // again and that move will also report its end.
        finishedRun_ = true;
        const auto callbacks = finishedCallback;   // a callback may unregister itself
        for (const auto& [id, callback] : callbacks)
            if (callback) callback();
    }
}

// --- orbit -----------------------------------------------------------------------------------

void OrbitCameraMode::Init() {
    CameraMode::Init();
    TakeConfig<OrbitConfig>();
}

void OrbitCameraMode::OnActivate() {
    Camera* camera = VelmoCamera.get();
    if (!camera) return;
    Math::ToSpherical(camera->transform()->forward(), rotX, rotY);
    // At distance 0 the camera would sit on the look point, with nothing to orbit.
    if (targetDistance <= 0.0f) targetDistance = 10.0f;
    resetTime = 0.0f;
}

// Each limit is a pair of low and high along one world axis. A missing pair leaves a million units
// either way, in effect no limit.
Vector3 OrbitCameraMode::ClampToDragLimits(const Vector3& point) const {
    if (!ParamBool("DragLimits")) return point;
    const Vector2 x = ParamVector2("DragLimitX", Vector2(-1e6f, 1e6f));
    const Vector2 y = ParamVector2("DragLimitY", Vector2(-1e6f, 1e6f));
    const Vector2 z = ParamVector2("DragLimitZ", Vector2(-1e6f, 1e6f));
    return Vector3(Mathf::Clamp(point.x, x.x, x.y), Mathf::Clamp(point.y, y.x, y.y), Mathf::Clamp(point.z, z.x, z.y));
}

void OrbitCameraMode::PostUpdate() {
    Camera* camera = VelmoCamera.get();
    if (!camera || disableInput || !InputManager) return;
    ApplyFOV();
    // Zooming and panning scale with this factor; the floor of 0.1 keeps them from stalling when
    // the camera is very close.
    const float zoomFactor = std::max(GetZoomFactor(), 0.1f);
    // Taken before this frame's rotation is applied, so panning follows the view as it was last
    // shown.
    const Vector3 forward = Direction(rotX, rotY);
    const Vector3 right = Vector3::Cross(Vector3::up, forward).normalized();
    // Flattened so that panning stays level whatever the pitch.
    const Vector3 flatForward = Math::VectorXZ(forward).normalized();

    if (!ParamBool("DisableRotation"))
        if (auto rotate = SlotVector2(InputType::Rotate)) {
            rotX += rotate->x * ParamFloat("RotationSpeedX") * 0.01f;
            const float down = Mathf::Clamp(-(rotY + rotate->y * ParamFloat("RotationSpeedY") * 0.01f) / kDegToRad,
                                            ParamFloat("RotationYMin", -80.0f), ParamFloat("RotationYMax", 80.0f));
            rotY = -down * kDegToRad;
        }
    // Steps grow with the distance: at 10 units the factor is about 3.03, so a zoom of 1 at speed
    // 1 leads to about 6.97. The camera stays at least 0.5 from the look point.
    if (!ParamBool("DisableZoom"))
        if (auto zoom = SlotFloat(InputType::Zoom))
            targetDistance = std::max(0.5f, targetDistance - *zoom * ParamFloat("ZoomSpeed", 1.0f) * zoomFactor);
    if (!ParamBool("DisablePan")) {
        if (auto pan = SlotVector2(InputType::Pan)) {
            // Dragging: the pointer's motion in pixels moves the look point in the view plane.
            const Vector3 pointer(pan->x, pan->y, 0.0f);
            // The first frame of a drag only notes the pointer, so its delta is zero and the view
            // does not jump.
            if (!panning) {
                panning = true;
                start_ = pointer;
            }
            const Vector3 delta = pointer - start_;
            start_ = pointer;
            const float scale = ParamFloat("PanSpeed", 1.0f) * zoomFactor * 0.01f;
            // Subtracted, so the scene appears to move with the pointer: 50 pixels to the right at
            // factor 2 and speed 1 shift the look point one unit to the left.
            cameraTarget -= (right * delta.x + flatForward * delta.y) * scale;
        } else {
            panning = false;
        }
        if (auto move = SlotVector2(InputType::Move)) {
            const float scale = ParamFloat("PanSpeed", 1.0f) * zoomFactor * Time::deltaTime;
            // A held direction is a rate, hence the frame time in the scale, whereas the drag
            // above is already a distance per frame.
            cameraTarget += (right * move->x + flatForward * move->y) * scale;
        }
    }
    if (SlotBool(InputType::Reset).value_or(false)) {
        Vector3 point;
        const Vector3 mouse = Input::mousePosition();
        // When no point is found under the pointer, a move already under way keeps its goal.
        if (GameInput::FindWaypointPosition(Vector2(mouse.x, mouse.y), point)) {
            resetTarget = point;
            resetTime = ParamFloat("TargetInterpolation", 0.5f);
        }
    }
    if (resetTime > 0.0f) {
        // Dividing by the time still left gives an even speed: with 0.5 seconds and frames of 0.1
        // the steps are 0.2, 0.25, 0.33, 0.5 and 1, so the last one lands on the goal.
        const float step = Mathf::Clamp01(Time::deltaTime / resetTime);
        cameraTarget = Vector3::Lerp(cameraTarget, resetTarget, step);
        resetTime -= Time::deltaTime;
    }
    // Comes after dragging, moving and the reset, so the limits hold for all of them.
    cameraTarget = ClampToDragLimits(cameraTarget);
    const Vector3 dir = Direction(rotX, rotY);
    Place(camera, cameraTarget - dir * targetDistance, dir);
}

// --- zoom and pitch: role-playing and strategy ----------------------------------------------

float ZoomPitchCameraMode::ZoomT() const {
    const Camera* camera = VelmoCamera.get();
    float value = distance, lo = ParamFloat("DistanceMin", 1.0f), hi = ParamFloat("DistanceMax", 50.0f);
    if (camera && camera->orthographic) {
        value = camera->orthographicSize;
        lo = ParamFloat("OrthoMin", 1.0f);
        hi = ParamFloat("OrthoMax", 50.0f);
    }
    return hi > lo ? Mathf::Clamp01((value - lo) / (hi - lo)) : 0.0f;
}

float ZoomPitchCameraMode::GoalPitch() const {
    const float t = ZoomT();
    // Closest in uses AngleZoomMin and farthest out AngleY: with 20 and 60 degrees, half zoom
    // gives 40.
    return (1.0f - t) * ParamFloat("AngleZoomMin") + t * ParamFloat("AngleY");
}

void ZoomPitchCameraMode::StartZoomPitch() {
    distance = Mathf::Clamp(ParamFloat("Distance", 10.0f), ParamFloat("DistanceMin", 1.0f), ParamFloat("DistanceMax", 50.0f));
    rotX = ParamFloat("DefaultAngleX") * kDegToRad;
    // Needs the distance set above, because GoalPitch depends on it. Starting at the goal avoids a
    // visible tilt on activation.
    pitchDeg = GoalPitch();
}

void ZoomPitchCameraMode::UpdateZoom() {
    if (!ParamBool("EnableZoom", true)) return;
    auto zoom = SlotFloat(InputType::Zoom);
    if (!zoom) return;
    Camera* camera = VelmoCamera.get();
    // Distance does not change how large things look in an orthographic view, so zooming changes
    // the size there.
    if (camera && camera->orthographic) {
        camera->orthographicSize = Mathf::Clamp(camera->orthographicSize - *zoom * ParamFloat("ZoomSpeed", 1.0f),
                                                ParamFloat("OrthoMin", 1.0f), ParamFloat("OrthoMax", 50.0f));
    } else {
        distance = Mathf::Clamp(distance - *zoom * ParamFloat("ZoomSpeed", 1.0f), ParamFloat("DistanceMin", 1.0f),
                                ParamFloat("DistanceMax", 50.0f));
    }
}

void ZoomPitchCameraMode::UpdatePitchAndYaw() {
    // Closes half the gap in a frame of 0.01 seconds and all of it from 0.02 seconds on.
    pitchDeg = Mathf::Lerp(pitchDeg, GoalPitch(), Mathf::Clamp01(Time::deltaTime * 50.0f));
    if (ParamBool("EnableRotation")) {
        if (auto rotate = SlotVector2(InputType::Rotate)) rotX += rotate->x * ParamFloat("RotationSpeed", 1.0f) * 0.01f;
    } else {
        // With rotation off the yaw is pinned to the parameter, so a turn made earlier is dropped
        // and a change of set shows at once.
        rotX = ParamFloat("DefaultAngleX") * kDegToRad;
    }
}

void ZoomPitchCameraMode::PlaceCamera() {
    // pitchDeg counts downward and Direction expects upward, hence the minus.
    const Vector3 dir = Direction(rotX, -pitchDeg * kDegToRad);
    Place(VelmoCamera.get(), cameraTarget - dir * distance, dir);
}

// --- role-playing ----------------------------------------------------------------------------

void RPGCameraMode::Init() {
    CameraMode::Init();
    TakeConfig<RPGConfig>();
}

void RPGCameraMode::OnActivate() {
    StartZoomPitch();
    // Starting on the target, with the spring velocity cleared below, keeps the view from sweeping
    // in from an earlier place.
    if (Transform* target = LiveTarget()) followPoint = target->position();
    springVelocity = Vector3::zero;
    cameraTarget = followPoint + ParamVector3("TargetOffset");
}

void RPGCameraMode::FixedStepUpdate() {
    Transform* target = LiveTarget();
    if (!target) return;
    // The follow point stays while the target is inside the elliptical dead zone, then
    // springs after it.
    const Vector3 goal = target->position();
    const Vector2 dz = ParamVector2("DeadZone", Vector2(0.5f, 0.5f));
    const Vector3 off = goal - followPoint;
    const float ex = dz.x > 0.0f ? off.x / dz.x : off.x;
    const float ez = dz.y > 0.0f ? off.z / dz.y : off.z;
    // Offsets are measured in units of the zone's radii: 0.6 along x with a radius of 0.5 gives
    // 1.44, so the point moves. Height has no such zone; a difference above 0.01 is enough to
    // start the spring, which then pulls on all three axes.
    if (ex * ex + ez * ez > 1.0f || std::fabs(off.y) > 0.01f) {
        const float spring = std::max(ParamFloat("Spring", 0.1f), 0.001f);
        followPoint = Vector3::SmoothDamp(followPoint, goal, springVelocity, spring, Mathf::Infinity, Time::fixedDeltaTime);
    }
    if (CameraCollision* c = collision.get()) (void)c;   // the role-playing camera keeps its distance
}

void RPGCameraMode::PostUpdate() {
    if (disableInput || !InputManager || !VelmoCamera) return;
    ApplyFOV();
    UpdateZoom();
    UpdatePitchAndYaw();
    // Rebuilt each frame from the point the fixed step moves, so a changed offset shows without
    // waiting for the target to move.
    cameraTarget = followPoint + ParamVector3("TargetOffset");
    PlaceCamera();
}

// --- strategy --------------------------------------------------------------------------------

void RTSCameraMode::Init() {
    CameraMode::Init();
    TakeConfig<RTSConfig>();
}

void RTSCameraMode::OnActivate() {
    StartZoomPitch();
    if (Transform* target = LiveTarget()) cameraTarget = target->position();
    // A target beyond the border must not start the view outside the map.
    cameraTarget = ClampToMap(cameraTarget);
    // Speed left from a drag in an earlier activation would otherwise carry the view away.
    momentum = Vector3::zero;
    dragging = false;
}

Vector3 RTSCameraMode::ClampToMap(const Vector3& point) const {
    // The map's centre and size are given on the ground plane: x, and z as the second value.
    const Vector2 centre = ParamVector2("MapCenter");
    const Vector2 size = ParamVector2("MapSize", Vector2(1e6f, 1e6f));
    const float soft = std::max(ParamFloat("SoftBorder"), 0.0f);
    Vector3 out = point;
    // A size of 0 or less leaves that axis free. A centre of 100, a size of 200 and a soft border
    // of 10 allow -10 to 210.
    if (size.x > 0.0f) out.x = Mathf::Clamp(out.x, centre.x - size.x * 0.5f - soft, centre.x + size.x * 0.5f + soft);
    if (size.y > 0.0f) out.z = Mathf::Clamp(out.z, centre.y - size.y * 0.5f - soft, centre.y + size.y * 0.5f + soft);
    return out;
}

void RTSCameraMode::PostUpdate() {
    Camera* camera = VelmoCamera.get();
    if (!camera || disableInput || !InputManager) return;
    ApplyFOV();
    UpdateZoom();
    UpdatePitchAndYaw();
    const float dt = Time::deltaTime;
    // Built from the yaw alone, so panning is level and equally fast at any pitch.
    const Vector3 forward = Math::VectorXZ(Direction(rotX, 0.0f)).normalized();
    const Vector3 right = Vector3::Cross(Vector3::up, forward).normalized();
    // Keys, dragging and screen borders all add to this one step; the axis locks and the map
    // limits are then applied to the sum.
    Vector3 pan;
    if (ParamBool("KeyMove", true))
        if (auto move = SlotVector2(InputType::Move)) pan += (right * move->x + forward * move->y) * (ParamFloat("MoveSpeed", 10.0f) * dt);
    if (ParamBool("DraggingMove", true)) {
        if (auto pointer = SlotVector2(InputType::Pan)) {
            Vector3 ground;
            if (GameInput::FindWaypointPosition(*pointer, ground)) {
                if (!dragging) {
                    dragging = true;
                    dragStart = ground;
                } else {
                    // The ground point first grabbed is kept for the whole drag, and the look
                    // point moves to bring it back under the pointer: grabbed at x = 10 and now
                    // over 7, the view moves by 3.
                    const Vector3 delta = dragStart - ground;
                    pan += Vector3(delta.x, 0.0f, delta.z);
                    // Remembers the drag as a speed for the glide after release; a frame of zero
                    // length gives none.
                    momentum = dt > 0.0f ? Vector3(delta.x, 0.0f, delta.z) / dt : Vector3::zero;
                }
            }
        } else if (dragging) {
            // The frame of release only ends the drag; the glide starts with the next one.
            dragging = false;
        } else if (momentum.sqrMagnitude() > 0.0f) {
            pan += momentum * dt;
            // The glide fades by a share per frame: 0.02 seconds with a DragMomentum of 0.5 takes
            // off 4 percent. The floor of 0.01 avoids dividing by zero.
            momentum = Vector3::Lerp(momentum, Vector3::zero, Mathf::Clamp01(dt / std::max(ParamFloat("DragMomentum", 0.5f), 0.01f)));
        }
    }
    if (ParamBool("ScreenBorderMove")) {
        const Vector3 mouse = Input::mousePosition();
        const float border = ParamFloat("ScreenBorderOffset", 10.0f);
        const float speed = ParamFloat("ScreenBorderSpeed", 10.0f) * dt;
        // The four borders are tested separately, so a pointer in a corner moves the view
        // diagonally.
        if (mouse.x < border) pan -= right * speed;
        if (mouse.x > static_cast<float>(Screen::width) - border) pan += right * speed;
        if (mouse.y < border) pan -= forward * speed;
        if (mouse.y > static_cast<float>(Screen::height) - border) pan += forward * speed;
    }
    // Takes out the part of the step along the camera's own right, not a world axis. Right and
    // forward are perpendicular, so each lock leaves the other direction untouched.
    if (ParamBool("DisableHorizontal")) pan -= right * Vector3::Dot(pan, right);
    if (ParamBool("DisableVertical")) pan -= forward * Vector3::Dot(pan, forward);
    // The resulting point is limited, not the step, so the view can still slide along a border.
    cameraTarget = ClampToMap(cameraTarget + pan);
    // ClampToMap leaves the height alone, so it can be set afterwards; without a live target the
    // last height stays.
    if (ParamBool("FollowTargetY"))
        if (Transform* target = LiveTarget()) cameraTarget.y = target->position().y + ParamFloat("GroundOffset");
    PlaceCamera();
}

} // namespace game
