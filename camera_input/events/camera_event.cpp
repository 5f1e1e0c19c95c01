/*
 * Runs the camera change of a trigger volume and its undo. A collider carrying CameraTrigger is
 * stored on entry and starts Enter, which saves the old state in oldParam0 to oldParam2 and
 * applies the change chosen by Type; Exit later decides whether Restore may write that state back.
 * Eased changes are queued as tweens, and Update steps them each frame along with the restore
 * countdown. Enter and Restore must agree on the C++ type kept in each std::any, because a read
 * with another type finds nothing.
 */
#include "camera_input/events/camera_event.h"

#include "camera_input/camera/camera_manager.h"
#include "camera_input/effects/effect_manager.h"
#include "camera_input/events/camera_trigger.h"
#include "camera_input/math/interpolation.h"

namespace game {

namespace {

// Gives null both for an empty std::any and for one holding another type, since the pointer form
// of any_cast does not throw. The match is exact: a stored float is not found as a double.
template <class T>
const T* AnyAs(const std::any& value) {
    return std::any_cast<T>(&value);
}

// Missing or non-string values become empty text, which Restore treats as "nothing saved" for the
// key and the set names.
std::string AnyText(const std::any& value) {
    const std::string* s = AnyAs<std::string>(value);
    return s ? *s : std::string();
}

} // namespace

game::CameraMode* CameraEvent::CurrentMode() {
    CameraManager* manager = CameraManager::Instance();
    return manager ? manager->GetCurrentCameraMode() : nullptr;
}

Config* CameraEvent::CurrentConfig() {
    // The field CameraMode hides the type of the same name inside this class, hence the game::
    // prefix.
    game::CameraMode* mode = CurrentMode();
    return mode ? mode->Configuration() : nullptr;
}

// The qualified name is needed: a plain CurrentConfig() would resolve to this very function and
// recurse without end.
Config* CameraEvent::ITween::CurrentConfig() { return CameraEvent::CurrentConfig(); }

// The config is looked up again on each step, so a tween keeps no pointer to it across frames.
// Without a current config the step writes nothing, while Update still runs the tween's time down.
void CameraEvent::FloatTween::Interpolate(float t) {
    if (Config* c = CurrentConfig()) c->SetFloat(mode, key, Interpolation::LerpS(t0, t1, t));
}

void CameraEvent::Vector2Tween::Interpolate(float t) {
    if (Config* c = CurrentConfig()) c->SetVector2(mode, key, Interpolation::LerpS(t0, t1, t));
}

void CameraEvent::Vector3Tween::Interpolate(float t) {
    if (Config* c = CurrentConfig()) c->SetVector3(mode, key, Interpolation::LerpS(t0, t1, t));
}

// A copy takes the editor values; running tweens and the active state stay with the
// original.
CameraEvent::CameraEvent(const CameraEvent& other)
    : Behaviour(other), Type(other.Type), CameraMode(other.CameraMode), StringParam0(other.StringParam0),
      StringParam1(other.StringParam1), ConfigParamValueType(other.ConfigParamValueType),
      ConfigParamBool(other.ConfigParamBool), ConfigParamString(other.ConfigParamString),
      ConfigParamFloat(other.ConfigParamFloat), ConfigParamVector2(other.ConfigParamVector2),
      ConfigParamVector3(other.ConfigParamVector3), CameraEffect(other.CameraEffect), CustomObject(other.CustomObject),
      RestoreOnExit(other.RestoreOnExit), SmoothFloatParams(other.SmoothFloatParams),
      SmoothTimeout(other.SmoothTimeout), LookAtFrom(other.LookAtFrom), LookAtTo(other.LookAtTo),
      LookAtFromObject(other.LookAtFromObject), LookAtToObject(other.LookAtToObject),
      RestoreOnTimeout(other.RestoreOnTimeout), RestoreTimeout(other.RestoreTimeout),
      RestoreConfiguration(other.RestoreConfiguration), RestoreConfigurationName(other.RestoreConfigurationName) {}

void CameraEvent::Awake() { tweens.clear(); }

// Queues a tween without touching the config; the first write comes from Update. time stays fixed
// as the full length, while timeout starts equal to it and counts down.
template <class TweenT, class V>
static void AddTween(std::vector<std::unique_ptr<CameraEvent::ITween>>& tweens, const std::string& mode,
                     const std::string& key, const V& t0, const V& t1, float time) {
    auto tween = std::make_unique<TweenT>();
    tween->mode = mode;
    tween->key = key;
    tween->t0 = t0;
    tween->t1 = t1;
    tween->time = time;
    tween->timeout = time;
    tweens.push_back(std::move(tween));
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, float t0, float t1, float time) {
    AddTween<FloatTween>(tweens, mode, key, t0, t1, time);
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, const Vector2& t0, const Vector2& t1,
                              float time) {
    AddTween<Vector2Tween>(tweens, mode, key, t0, t1, time);
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, const Vector3& t0, const Vector3& t1,
                              float time) {
    AddTween<Vector3Tween>(tweens, mode, key, t0, t1, time);
}

void CameraEvent::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()) return;
    if (other.gameObject()->GetComponent<CameraTrigger>()) {
        // While one collider holds the event, another marked one is ignored. Running Enter again
        // would save the already changed values as the old ones, and the undo would lose the
        // originals.
        if (cameraTrigger) return;
        cameraTrigger = &other;
        Enter();
    }
    if (RestoreOnTimeout) restorationTimeout = RestoreTimeout;
}

void CameraEvent::Enter() {
    switch (Type) {
    // An effect saves nothing and Restore has no step for it, so leaving the volume makes no call
    // on it.
    case EventType::Effect: {
        EffectManager* effects = EffectManager::Instance();
        game::CameraEffect* effect = effects ? effects->Create(CameraEffect) : nullptr;
        if (effect)
            effect->Play();
        else
            Debug::LogWarning("CameraEvent: no camera effect to play for " + gameObject()->name + ".");
        break;
    }
    case EventType::ConfigParam: {
        Config* config = CurrentConfig();
        if (!config || StringParam0.empty()) break;
        // The set's name is saved with the key and the value, so that Restore writes to the set
        // changed here even if the mode has moved to another set by then.
        const std::string set = config->GetCurrentMode();
        oldParam2 = set;
        const std::string& key = StringParam0;
        oldParam0 = key;
        switch (ConfigParamValueType) {
        case Config::ConfigValue::Range: {
            // The old value is read before any write and serves twice: as the undo value and, when
            // smoothing, as the start of the tween.
            const float old = config->GetFloat(set, key);
            oldParam1 = old;
            if (SmoothFloatParams)
                SmoothParam(set, key, old, ConfigParamFloat, SmoothTimeout);
            else
                config->SetFloat(set, key, ConfigParamFloat);
            break;
        }
        case Config::ConfigValue::Vector3: {
            const Vector3 old = config->GetVector3(set, key);
            oldParam1 = old;
            if (SmoothFloatParams)
                SmoothParam(set, key, old, ConfigParamVector3, SmoothTimeout);
            else
                config->SetVector3(set, key, ConfigParamVector3);
            break;
        }
        case Config::ConfigValue::Vector2: {
            const Vector2 old = config->GetVector2(set, key);
            oldParam1 = old;
            if (SmoothFloatParams)
                SmoothParam(set, key, old, ConfigParamVector2, SmoothTimeout);
            else
                config->SetVector2(set, key, ConfigParamVector2);
            break;
        }
        // For String and Selection the new text comes from StringParam1, not from
        // ConfigParamString. A value that is absent is saved as empty text, and these two kinds
        // are written at once whatever SmoothFloatParams says.
        case Config::ConfigValue::String:
            oldParam1 = config->GetString(set, key).value_or(std::string());
            config->SetString(set, key, StringParam1);
            break;
        case Config::ConfigValue::Selection:
            oldParam1 = config->GetSelection(set, key).value_or(std::string());
            config->SetSelection(set, key, StringParam1);
            break;
        case Config::ConfigValue::Bool:
            oldParam1 = config->GetBool(set, key);
            config->SetBool(set, key, ConfigParamBool);
            break;
        }
        break;
    }
    case EventType::ConfigMode: {
        Config* config = CurrentConfig();
        if (!config || StringParam0.empty()) break;
        // Saved before the switch, while the config still names the old set. paramChanged then
        // keeps what SetCameraMode returned, and Restore acts only when it is true.
        oldParam0 = config->GetCurrentMode();
        if (config->GetCurrentMode() != StringParam0) paramChanged = config->SetCameraMode(StringParam0);
        break;
    }
    case EventType::LookAt: {
        // LookAt saves the current mode's type for Restore. That needs a target object when
        // LookAtTo is on, and a source object whenever LookAtFrom is on; with both flags off
        // nothing is saved.
        if (LookAtFrom && !LookAtFromObject) break;
        if ((LookAtTo && LookAtToObject) || (!LookAtTo && LookAtFrom))
            if (game::CameraMode* mode = CurrentMode()) oldParam0 = mode->ModeType();
        break;
    }
    // StringParam0 names the method called on entry, StringParam1 the one called by Restore; an
    // empty name skips the call.
    case EventType::CustomMessage:
        if (GameObject* target = CustomObject.get(); target && !StringParam0.empty()) target->SendMessage(StringParam0);
        break;
    }
}

void CameraEvent::Update() {
    const float dt = Time::deltaTime;
    for (size_t i = 0; i < tweens.size(); ++i) {
        ITween& tween = *tweens[i];
        tween.timeout -= dt;
        // Progress runs from 0 to 1 as timeout falls: with time 2 and 0.5 s gone, timeout is 1.5
        // and t is 1 - 0.75 = 0.25. A time of zero or less gives t = 1 at once, which also avoids
        // the division by zero.
        const float t = tween.time > 0.0f ? 1.0f - Mathf::Clamp01(tween.timeout / tween.time) : 1.0f;
        tween.Interpolate(t);
        // Tested after Interpolate, so the step that overruns still writes the end value, with t
        // clamped to 1, before the tween is dropped. The erase shifts the later tweens down, so
        // the loop ends here and they go on in the next Update.
        if (tween.timeout < 0.0f) {
            tweens.erase(tweens.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // The countdown runs as long as a collider is recorded, even if it has left the volume with
    // RestoreOnExit off.
    if (cameraTrigger.Key() != Ref<Collider>().Key() && RestoreOnTimeout) {
        restorationTimeout -= dt;
        if (restorationTimeout < 0.0f) Exit(true, cameraTrigger.get());
    }
}

void CameraEvent::OnTriggerExit(Collider& other) { Exit(false, &other); }

void CameraEvent::Exit(bool onTimeout, Collider* other) {
    // A timeout needs no matching collider. Leaving undoes the change only for the collider that
    // set the event off, so others passing through do not end it.
    const bool restore = onTimeout ? RestoreOnTimeout : (RestoreOnExit && cameraTrigger.get() == other && other);
    // With neither kind of undo enabled, leaving just frees the event so that the next entry can
    // run it again.
    if (!RestoreOnExit && !RestoreOnTimeout) cameraTrigger = nullptr;
    if (!restore) return;
    cameraTrigger = nullptr;
    Restore();
}

void CameraEvent::Restore() {
    switch (Type) {
    case EventType::Effect:
        break;
    case EventType::ConfigParam: {
        Config* config = CurrentConfig();
        const std::string key = AnyText(oldParam0);
        const std::string set = AnyText(oldParam2);
        // Key, set and old value must all be present, otherwise there is nothing to put back.
        if (!config || key.empty() || !oldParam1.has_value() || set.empty()) break;
        switch (ConfigParamValueType) {
        case Config::ConfigValue::Range:
            if (const float* old = AnyAs<float>(oldParam1)) {
                // The way back starts from the value the config holds now, not from the entry
                // target. If easing from 60 to 40 had reached 45, the new tween runs from 45 to
                // 60.
                if (SmoothFloatParams)
                    SmoothParam(set, key, config->GetFloat(set, key), *old, SmoothTimeout);
                else
                    config->SetFloat(set, key, *old);
            }
            break;
        case Config::ConfigValue::Vector3:
            if (const Vector3* old = AnyAs<Vector3>(oldParam1)) {
                if (SmoothFloatParams)
                    SmoothParam(set, key, config->GetVector3(set, key), *old, SmoothTimeout);
                else
                    config->SetVector3(set, key, *old);
            }
            break;
        case Config::ConfigValue::Vector2:
            if (const Vector2* old = AnyAs<Vector2>(oldParam1)) {
                if (SmoothFloatParams)
                    SmoothParam(set, key, config->GetVector2(set, key), *old, SmoothTimeout);
                else
                    config->SetVector2(set, key, *old);
            }
            break;
        case Config::ConfigValue::String:
            config->SetString(set, key, AnyText(oldParam1));
            break;
        case Config::ConfigValue::Selection:
            config->SetSelection(set, key, AnyText(oldParam1));
            break;
        case Config::ConfigValue::Bool:
            if (const bool* old = AnyAs<bool>(oldParam1)) config->SetBool(set, key, *old);
            break;
        }
        break;
    }
    case EventType::ConfigMode: {
        if (!paramChanged) break;
        Config* config = CurrentConfig();
        const std::string old = AnyText(oldParam0);
        // No switch is made if the config is already back in the saved set.
        if (config && !old.empty() && old != config->GetCurrentMode()) config->SetCameraMode(old);
        break;
    }
    case EventType::LookAt: {
        // Here oldParam0 holds a mode type rather than text, so the read gives null if Enter saved
        // none.
        const auto* type = AnyAs<game::CameraMode::Type>(oldParam0);
        if (type && RestoreConfiguration && !RestoreConfigurationName.empty())
            if (CameraManager* manager = CameraManager::Instance())
                manager->SetDefaultConfiguration(*type, RestoreConfigurationName);
        break;
    }
    case EventType::CustomMessage:
        if (GameObject* target = CustomObject.get(); target && !StringParam1.empty()) target->SendMessage(StringParam1);
        break;
    }
}

} // namespace game
