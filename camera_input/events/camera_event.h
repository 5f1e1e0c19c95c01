#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "camera_input/config/config.h"
#include "camera_input/effects/camera_effects.h"
#include "camera_input/modes/camera_mode.h"
#include "core/game.h"

namespace game {

// A trigger volume that changes the camera while a collider marked with CameraTrigger is
// inside it: plays a camera effect, changes one parameter of the current mode's current
// set (at once or eased), switches the mode to another set, prepares a configuration
// restore, or calls a method by name on an object. Leaving, or a timeout, can undo it.
class CameraEvent : public Behaviour {
    COMPONENT(CameraEvent)
public:
    enum class EventType { Effect = 0, ConfigParam = 1, ConfigMode = 2, LookAt = 3, CustomMessage = 4 };

    // An eased change of one parameter of a named set of the current mode's parameter sets.
    class ITween {
    public:
        virtual ~ITween() = default;
        std::string mode;
        std::string key;
        float time = 0.0f;
        float timeout = 0.0f;
        virtual void Interpolate(float t) = 0;

    protected:
        static Config* CurrentConfig();
    };
    class FloatTween : public ITween {
    public:
        float t0 = 0.0f, t1 = 0.0f;
        void Interpolate(float t) override;
    };
    class Vector2Tween : public ITween {
    public:
        Vector2 t0, t1;
        void Interpolate(float t) override;
    };
    class Vector3Tween : public ITween {
    public:
        Vector3 t0, t1;
        void Interpolate(float t) override;
    };

    CameraEvent() = default;
    CameraEvent(const CameraEvent& other);

    // editor values
    EventType Type = EventType::Effect;
    game::CameraMode::Type CameraMode = game::CameraMode::Type::ThirdPerson;   // not read by the event
    std::string StringParam0;
    std::string StringParam1;
    Config::ConfigValue ConfigParamValueType = Config::ConfigValue::Range;
    bool ConfigParamBool = false;
    std::string ConfigParamString;
    float ConfigParamFloat = 0.0f;
    Vector2 ConfigParamVector2;
    Vector3 ConfigParamVector3;
    CameraEffects::Type CameraEffect = CameraEffects::Type::Explosion;
    Ref<GameObject> CustomObject;
    bool RestoreOnExit = false;
    bool SmoothFloatParams = false;
    float SmoothTimeout = 0.0f;
    bool LookAtFrom = false;
    bool LookAtTo = false;
    Ref<Transform> LookAtFromObject;
    Ref<Transform> LookAtToObject;
    bool RestoreOnTimeout = false;
    float RestoreTimeout = 0.0f;
    bool RestoreConfiguration = false;
    std::string RestoreConfigurationName;

    // state
    std::vector<std::unique_ptr<ITween>> tweens;
    Ref<Collider> cameraTrigger;
    std::any oldParam0;
    std::any oldParam1;
    std::any oldParam2;
    float restorationTimeout = 0.0f;
    bool paramChanged = false;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void SmoothParam(const std::string& mode, const std::string& key, float t0, float t1, float time);
    void SmoothParam(const std::string& mode, const std::string& key, const Vector2& t0, const Vector2& t1, float time);
    void SmoothParam(const std::string& mode, const std::string& key, const Vector3& t0, const Vector3& t1, float time);
    // The undo: on the timeout, or when `other` leaves.
    void Exit(bool onTimeout, Collider* other);

private:
    static Config* CurrentConfig();
    static game::CameraMode* CurrentMode();
    void Enter();
    void Restore();
};

} // namespace game
