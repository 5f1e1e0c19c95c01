/*
 * Runs one camera mode at a time and smooths the view when the mode changes. Awake registers the
 * modes found beside the manager and starts the configured one; SetMode swaps modes and records
 * the pose the camera had. LateUpdate then lets the mode write its pose into the camera, replaces
 * it with a blended pose while a transition runs, applies the effects and finally checks that the
 * numbers are finite. These steps share the camera's transform, so their order matters.
 */
#include "camera_input/camera/camera_manager.h"

#include <cmath>

#include "camera_input/effects/effect_manager.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/math/math.h"

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace

// --- the blend ---------------------------------------------------------------------------

CameraManager::CameraTransform::CameraTransform(const Camera& camera)
    : pos(camera.transform()->position()), rot(camera.transform()->rotation()), fov(camera.fieldOfView) {}

// The camera comes in holding the goal pose and leaves holding the blended one. The goal has to be
// written again before the next step, or the blend would chase its own output.
bool CameraManager::CameraTransform::Interpolate(Camera& camera, float speed, float timeMax, float dt) {
    Transform* t = camera.transform();
    const Vector3 goalPos = t->position();
    const Quaternion goalRot = t->rotation();
    const float goalFov = camera.fieldOfView;

    // speedRatio falls from 1 to 0 over timeMax, so the pose closes in faster as time passes. With
    // speed 0.5 and timeMax 1, a timeout of 0.25 gives a ratio of 0.75 and a smooth time of 0.375.
    const float smoothTime = speedRatio * speed;
    pos = Vector3::SmoothDamp(pos, goalPos, posVel, smoothTime, Mathf::Infinity, dt);
    const Vector3 from = rot.eulerAngles();
    const Vector3 to = goalRot.eulerAngles();
    // Each angle is damped the short way round: from 350 to 10 degrees it climbs 20 through 360
    // instead of dropping 340.
    const Vector3 angles(Mathf::SmoothDampAngle(from.x, to.x, rotVel.x, smoothTime, Mathf::Infinity, dt),
                         Mathf::SmoothDampAngle(from.y, to.y, rotVel.y, smoothTime, Mathf::Infinity, dt),
                         Mathf::SmoothDampAngle(from.z, to.z, rotVel.z, smoothTime, Mathf::Infinity, dt));
    // rot is also the start of the next step, so a NaN result is dropped and the previous rotation
    // stays.
    if (!std::isnan(angles.x) && !std::isnan(angles.y) && !std::isnan(angles.z)) rot = Quaternion::Euler(angles);
    Math::CorrectRotationUp(rot);
    // The field of view has a fixed smooth time. Neither speed nor timeMax hastens it, so it can
    // keep the blend going after position and rotation have arrived.
    fov = Mathf::SmoothDamp(fov, goalFov, fovVel, 0.05f, Mathf::Infinity, dt);

    // The position test uses the squared distance, so 0.001 stands for about 0.032 units.
    // Returning here leaves the mode's exact pose in the camera.
    if ((pos - goalPos).sqrMagnitude() < 0.001f && Quaternion::Angle(goalRot, rot) < 0.001f &&
        Mathf::Abs(fov - goalFov) < 0.001f)
        return false;

    timeout += dt;
    // A blend time of 0 or less: the smooth time is 0 at once.
    speedRatio = timeMax > 0.0f ? 1.0f - Mathf::Clamp01(timeout / timeMax) : 0.0f;
    t->set_position(pos);
    t->set_rotation(rot);
    camera.fieldOfView = fov;
    return true;
}

// --- the manager -------------------------------------------------------------------------

CameraManager* CameraManager::Instance() {
    // The scene search serves callers that ask before Awake has stored the manager.
    if (CameraManager* stored = instance_.get()) return stored;
    instance_ = FindObjectOfType<CameraManager>();
    return instance_.get();
}

void CameraManager::Awake() {
    if (!CameraTarget) {
        Debug::LogWarning("Empty CameraTarget! Creating dummy one...");
        CameraTarget = GameObject::Create("DummyTarget")->transform();
    }
    instance_ = this;
    cameraModes.clear();
    currMode = nullptr;
    // Unset in the editor: the camera on the manager's own object, else the scene's main one.
    if (!VelmoCamera) VelmoCamera = GetComponent<Camera>();
    if (!VelmoCamera) VelmoCamera = Camera::main();
    // RegisterModes switches off the object of each mode it registers, so it must run before
    // SetMode, which switches the start mode back on.
    RegisterModes();
    SetMode(ActivateModeOnStart.get(), false);
}

void CameraManager::RegisterModes() {
    Transform* parent = transform()->parent();
    if (!parent) {
        Debug::LogError("CameraManager: the manager's object has no parent, so it has no camera modes.");
        return;
    }
    // Looks at direct children only, and takes one CameraMode from each. The mode type is the key,
    // so two siblings of the same type end in a Failure.
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* child = parent->GetChild(i)->gameObject();
        CameraMode* mode = child->GetComponent<CameraMode>();
        if (!mode) continue;
        const Type type = mode->ModeType();
        if (cameraModes.count(type))
            throw Failure("An item with the same key has already been added. Key: " + CameraMode::TypeName(type));
        cameraModes.emplace(type, Ref<CameraMode>(mode));
        child->SetActive(false);
    }
}

void CameraManager::OnDestroy() {
    // Another manager may have stored itself since; its entry must survive the end of this one.
    if (instance_.get() == this) instance_ = nullptr;
}

CameraMode* CameraManager::SetMode(CameraMode* mode, bool fastTranslation) {
    CameraMode* current = currMode.get();
    // Asking for the mode that is already active changes nothing, not even FastTranslation, and
    // does not reset the mode.
    if (mode == current) return current;
    FastTranslation = fastTranslation;
    if (current) {
        current->OnDeactivate();
        current->gameObject()->SetActive(false);
        // The pose is taken before the new mode is set up, so the blend starts from the old view.
        // The fresh CameraTransform also restarts the velocities and the blend time.
        if (Camera* camera = VelmoCamera.get()) {
            oldModeTransform = CameraTransform(*camera);
            transition = true;
        }
    }
    currMode = mode;
    if (!mode) return nullptr;
    mode->SetCameraTarget(CameraTarget.get());
    mode->Init();
    mode->gameObject()->SetActive(true);
    mode->OnActivate();
    mode->Reset();
    return mode;
}

CameraMode* CameraManager::SetMode(Type type, bool fastTranslation) {
    return SetMode(GetCameraModeByType(type), fastTranslation);
}

CameraMode* CameraManager::GetCameraModeByType(Type type) const {
    auto it = cameraModes.find(type);
    CameraMode* mode = it != cameraModes.end() ? it->second.get() : nullptr;
    // A mode destroyed after registration leaves an empty Ref under its key and fails here just
    // like an unknown type.
    if (!mode)
        throw Failure("Camera Manager not contains moode for '" + CameraMode::TypeName(type) + "' mode type.");
    return mode;
}

// Does nothing when the start mode is already active, because SetMode returns early. With no start
// mode set, it leaves the manager without a mode.
void CameraManager::ResetCameraMode() { SetMode(ActivateModeOnStart.get(), false); }

void CameraManager::SetCameraTarget(Transform* target) {
    // The target is stored even when no mode is active, since SetMode hands it to the next mode.
    CameraTarget = target;
    if (CameraMode* mode = currMode.get()) mode->SetCameraTarget(target);
}

void CameraManager::SetDefaultConfiguration(Type type, const std::string& configuration) {
    auto it = cameraModes.find(type);
    if (it == cameraModes.end() || !it->second)
        throw Failure("The given key '" + CameraMode::TypeName(type) + "' was not present in the dictionary.");
    it->second->DefaultConfiguration = configuration;
}

void CameraManager::SetCameraStatus(bool status) {
    if (Camera* camera = VelmoCamera.get()) camera->gameObject()->SetActive(status);
}

bool CameraManager::IsInCameraFrustrum(const Vector3& point) const {
    const Camera* camera = VelmoCamera.get();
    if (!camera) return false;
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    return GeometryUtility::TestPlanesAABB(planes, Bounds(point, PointBounds));
}

int CameraManager::RegisterTransitionCallback(OnTransitionFinished callback) {
    const int token = nextCallbackToken_++;
    finishedCallbak.emplace_back(token, std::move(callback));
    return token;
}

void CameraManager::UnregisterTransitionCallback(int token) {
    std::erase_if(finishedCallbak, [token](const auto& entry) { return entry.first == token; });
}

void CameraManager::Update() {
    CameraMode* mode = currMode.get();
    if (!mode) return;
    // Input is updated ahead of the mode, so the mode works with this frame's state. Without an
    // active mode the input update is skipped too.
    if (InputManager* input = InputManager::Instance()) input->GameUpdate();
    mode->GameUpdate();
}

void CameraManager::FixedUpdate() {
    if (CameraMode* mode = currMode.get()) mode->FixedStepUpdate();
}

void CameraManager::LateUpdate() {
    CameraMode* mode = currMode.get();
    if (!mode) return;
    if (Time::deltaTime > 0.0f) mode->PostUpdate();
    Camera* camera = VelmoCamera.get();
    if (transition && camera) {
        transition = oldModeTransform.Interpolate(*camera, TransitionSpeed(), TransitionTimeMax());
        if (!transition) {
            // Iterates over a copy, because a callback may register or unregister entries and so
            // invalidate iterators of the list. A callback removed during this loop still runs
            // this once. transition is already false here, so a callback can call SetMode and
            // start a new blend.
            const auto callbacks = finishedCallbak;
            for (const auto& [token, callback] : callbacks)
                if (callback) callback();
        }
    }
    // Effects come after the blend so that they act on the blended pose, and the finite check
    // comes last to cover whatever they wrote.
    if (EffectManager* effects = EffectManager::Instance()) effects->PostUpdate();
    KeepPoseFinite();
}

void CameraManager::KeepPoseFinite() {
    Camera* camera = VelmoCamera.get();
    if (!camera) return;
    Transform* t = camera->transform();
    const Vector3 p = t->position();
    const Quaternion r = t->rotation();
    if (Finite(p) && Finite(r) && std::isfinite(camera->fieldOfView)) {
        hasGoodPose_ = true;
        goodPos_ = p;
        goodRot_ = r;
        goodFov_ = camera->fieldOfView;
        return;
    }
    Debug::LogError("CameraManager: the camera pose of this frame is not a finite number; the last good pose is kept.");
    // Before the first good frame there is nothing to put back, so the error is only logged.
    if (hasGoodPose_) {
        t->set_position(goodPos_);
        t->set_rotation(goodRot_);
        camera->fieldOfView = goodFov_;
    }
    // A running blend restarts from the good pose rather than carrying the bad numbers on.
    if (transition) oldModeTransform = CameraTransform(*camera);
}

} // namespace game
