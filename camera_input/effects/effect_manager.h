#pragma once
#include <vector>

#include "camera_input/effects/camera_effect.h"
#include "camera_input/effects/camera_effects.h"
#include "core/game.h"

namespace game {

// Keeps the camera effects (components on its own object) and lets the playing ones add
// their offsets once per frame, after the camera manager has placed the camera.
class EffectManager : public Behaviour {
    COMPONENT(EffectManager)
public:
    // The manager that woke last, or none.
    static EffectManager* Instance() { return instance_.get(); }

    std::vector<Ref<CameraEffect>> effects;

    void Awake() override;
    void OnDestroy() override;

    void Register(CameraEffect* effect);
    void Delete(CameraEffect* effect);
    // The effect of that kind (the same component on every request); none for a value
    // outside the list.
    CameraEffect* Create(CameraEffects::Type type);
    // The manager object's component of class T, added, registered and initialised on the
    // first request.
    template <class T>
    T* Create() {
        if (T* existing = GetComponent<T>()) return existing;
        T* effect = gameObject()->AddComponent<T>();
        Register(effect);
        effect->Init();
        return effect;
    }
    void StopAll();
    // Each playing effect's step, by position in the list.
    void PostUpdate();

private:
    static inline Ref<EffectManager> instance_;
};

} // namespace game
