#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "camera_input/modes/camera_mode.h"
#include "core/game.h"

namespace game {

// The scene component that owns the game camera's behaviour. It holds one camera mode per
// mode type (the modes are the CameraMode components on its siblings), keeps exactly one
// active and drives it: the input table and the mode's per-frame update in Update, the
// mode's fixed step in FixedUpdate, and after the frame (LateUpdate) the mode's pose, the
// blend from the pose of the last mode switch and the camera effects.
class CameraManager : public Behaviour {
    COMPONENT(CameraManager)
public:
    using Type = CameraMode::Type;
    using OnTransitionFinished = std::function<void()>;

    // The pose being blended from at a mode switch, with its smoothing state.
    struct CameraTransform {
        Vector3 pos;
        Quaternion rot = Quaternion::identity;
        float fov = 60.0f;
        Vector3 posVel;
        Vector3 rotVel;
        float fovVel = 0.0f;
        float timeout = 0.0f;
        float speedRatio = 1.0f;

        CameraTransform() = default;
        // The camera's pose, with zero velocities.
        explicit CameraTransform(const Camera& camera);
        // One blend step toward the pose the camera holds (the new mode's pose of this
        // frame); writes the blended pose into the camera and returns true while blending,
        // false (writing nothing) once converged.
        bool Interpolate(Camera& camera, float speed, float timeMax, float dt = Time::deltaTime);
    };

    // The stored manager; when none is stored, the first one in the scene (none when there
    // is none).
    static CameraManager* Instance();
    // The size of the box the frustum test places around a point.
    static inline Vector3 PointBounds{0.1f, 0.1f, 0.1f};

    // editor values
    Ref<Camera> VelmoCamera;            // the game camera
    float NormalTransitionSpeed = 0.5f;
    float NormalTransitionTimeMax = 1.0f;
    float FastTransitionSpeed = 0.2f;
    float FastTransitionTimeMax = 0.5f;
    bool FastTranslation = false;
    std::shared_ptr<GUISkin> GuiSkin;   // the tuning windows' skin, when set
    Ref<CameraMode> ActivateModeOnStart;
    Ref<Transform> CameraTarget;

    // lifecycle
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Makes `mode` the active mode (none: no mode; the camera stands still) and, when
    // another mode was active, blends from the pose shown now. Returns the active mode.
    CameraMode* SetMode(CameraMode* mode, bool fastTranslation);
    // The registered mode of that type; fails with the fixed text when there is none.
    CameraMode* SetMode(Type type, bool fastTranslation);
    CameraMode* GetCameraModeByType(Type type) const;
    bool HasCameraMode(Type type) const { return cameraModes.count(type) != 0; }
    void ResetCameraMode();
    void SetCameraTarget(Transform* target);
    CameraMode* GetCurrentCameraMode() const { return currMode.get(); }
    void SetDefaultConfiguration(Type type, const std::string& configuration);
    // Switches the camera's object on or off (the shop's preview room).
    void SetCameraStatus(bool status);
    // Whether a small box around point lies in or across the camera's view frustum.
    bool IsInCameraFrustrum(const Vector3& point) const;
    // Callbacks run when a blend ends. Unregistering removes the entry of that token.
    int RegisterTransitionCallback(OnTransitionFinished callback);
    void UnregisterTransitionCallback(int token);
    float TransitionSpeed() const { return FastTranslation ? FastTransitionSpeed : NormalTransitionSpeed; }
    float TransitionTimeMax() const { return FastTranslation ? FastTransitionTimeMax : NormalTransitionTimeMax; }
    void Initialize() {}

    bool IsTransitioning() const { return transition; }
    const CameraTransform& OldModeTransform() const { return oldModeTransform; }

private:
    void RegisterModes();
    void KeepPoseFinite();

    std::map<Type, Ref<CameraMode>> cameraModes;
    bool transition = false;
    Ref<CameraMode> currMode;
    CameraTransform oldModeTransform;
    std::vector<std::pair<int, OnTransitionFinished>> finishedCallbak;
    int nextCallbackToken_ = 1;
    // The last pose that was all finite numbers, put back when a frame produces NaN or
    // infinity.
    bool hasGoodPose_ = false;
    Vector3 goodPos_;
    Quaternion goodRot_ = Quaternion::identity;
    float goodFov_ = 60.0f;
    static inline Ref<CameraManager> instance_;
};

} // namespace game
