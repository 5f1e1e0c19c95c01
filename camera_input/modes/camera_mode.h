#pragma once
#include <string>

#include "core/game.h"

namespace game {

class CameraCollision;
class Config;
class InputManager;

// The base of every camera mode. A mode is a component on its own scene object under the
// same parent as the camera manager; the manager keeps exactly one mode active (its object
// on, the others off) and drives it: GameUpdate each frame, FixedStepUpdate each fixed
// step, PostUpdate after the frame, when the mode writes the camera's pose.
class CameraMode : public Behaviour {
    COMPONENT(CameraMode)
public:
    // The camera mode types of the whole system; the manager holds one mode per type.
    enum class Type {
        ThirdPerson = 0,
        ThirdPersonVehicle = 1,
        RTS = 2,
        RPG = 3,
        LookAt = 4,
        Orbit = 5,
        Dead = 6,
        FPS = 7,
        Debug = 8,
        None = 9,
        Shop = 10,
        Fly = 11,
        ThirdPersonBig = 12,
    };
    static constexpr int TypeCount = 13;
    // The type's name ("ThirdPerson", "Fly"...); its number for a value outside the list.
    static std::string TypeName(Type type);

    // editor values
    Ref<Transform> Target;                           // what the mode follows
    bool ShowTargetDummy = false;                    // a marker sphere at the look point
    bool EnableLiveGUI = false;                      // the parameter sets' tuning window
    std::string DefaultConfiguration = "Default";    // the set selected on activation

    // links filled by Init
    Ref<CameraCollision> collision;
    Ref<game::InputManager> InputManager;
    Ref<Camera> VelmoCamera;

    // state
    Ref<Config> config;             // the mode's parameter sets (none for some modes)
    Vector3 cameraTarget;           // the look point
    float targetDistance = 0.0f;    // camera distance behind the look point
    bool disableInput = false;      // the third-person family ignores input and holds still
    Ref<GameObject> targetDummy;

    Config* Configuration() const;

    // The mode's type.
    virtual Type ModeType() const = 0;
    // Links, target and look point; on every activation.
    virtual void Init();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void SetCameraTarget(Transform* target);
    // Starts the transition to the named parameter set; an unknown or current name
    // changes nothing.
    virtual void SetCameraConfigMode(const std::string& name);
    virtual void Reset() {}
    virtual void GameUpdate();
    virtual void FixedStepUpdate() {}
    virtual void PostUpdate() {}

    void EnableOrthoCamera(bool status);
    bool IsOrthoCamera() const;
    void EnableCollision(bool status);
    // The target (or the look point without one) raised by the collision set's "HeadOffset",
    // 1.2 while crouching.
    Vector3 GetTargetHeadPos() const;
    float GetZoomFactor() const;
    void CreateTargetDummy();
    void UpdateTargetDummy();
    // The profiler's result lines, as labels at the right of the screen.
    void OnGUI() override;

protected:
    // The target, or none when it is unset or was destroyed. The loss of a target that was
    // followed is logged once.
    Transform* LiveTarget();
    // A component of class C on the mode's own object, as the mode's parameter sets.
    template <class C>
    void TakeConfig() {
        config = Ref<Config>(GetComponent<C>());
    }
    // Reads a named float of the current set; `fallback` when there is no such parameter.
    float ParamFloat(const std::string& key, float fallback = 0.0f) const;
    Vector3 ParamVector3(const std::string& key, const Vector3& fallback = Vector3::zero) const;
    Vector2 ParamVector2(const std::string& key, const Vector2& fallback = Vector2::zero) const;
    bool ParamBool(const std::string& key, bool fallback = false) const;
    // The camera's horizontal offset of "TargetOffset": x to the right, y up, z forward.
    Vector3 OffsetFromCamera(const Vector3& offset) const;

private:
    bool targetWasSet_ = false;
    bool targetLossLogged_ = false;
};

} // namespace game
