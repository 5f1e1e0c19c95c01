/*
 * Holds the list of effects and steps the playing ones. Effects enter it by registering themselves
 * or through Create, which reuses a component already on this object, so two requests for one kind
 * share the same state. Waking empties the list, so registration has to come after it.
 */
#include "camera_input/effects/effect_manager.h"

#include <algorithm>

#include "camera_input/effects/earthquake.h"
#include "camera_input/effects/explosion_cfx.h"
#include "camera_input/effects/fire_kick.h"
#include "camera_input/effects/no.h"
#include "camera_input/effects/sprint_shake.h"
#include "camera_input/effects/stomp.h"
#include "camera_input/effects/yes.h"

namespace game {

void EffectManager::Awake() {
    instance_ = this;
    effects.clear();
}

void EffectManager::OnDestroy() {
    // A manager that woke later may hold the slot, and it must stay there.
    if (instance_.get() == this) instance_ = nullptr;
}

void EffectManager::Register(CameraEffect* effect) {
    if (effect) effects.emplace_back(effect);
}

void EffectManager::Delete(CameraEffect* effect) {
    auto it = std::find_if(effects.begin(), effects.end(), [effect](const Ref<CameraEffect>& e) { return e.get() == effect; });
    // Only the list entry goes; the component itself is not destroyed here.
    if (it != effects.end()) effects.erase(it);
}

CameraEffect* EffectManager::Create(CameraEffects::Type type) {
    switch (type) {
    case CameraEffects::Type::Explosion: return Create<ExplosionCFX>();
    case CameraEffects::Type::Stomp: return Create<Stomp>();
    case CameraEffects::Type::Earthquake: return Create<Earthquake>();
    case CameraEffects::Type::Yes: return Create<Yes>();
    case CameraEffects::Type::No: return Create<No>();
    case CameraEffects::Type::FireKick: return Create<FireKick>();
    case CameraEffects::Type::SprintShake: return Create<SprintShake>();
    }
    return nullptr;
}

// Idle effects get OnStop too, so an override must not assume that its effect was playing.
void EffectManager::StopAll() {
    for (size_t i = 0; i < effects.size(); ++i)
        if (CameraEffect* e = effects[i].get()) {
            e->Playing = false;
            e->OnStop();
        }
}

void EffectManager::PostUpdate() {
    // Indexing with a fresh size check keeps the loop valid if a step registers another effect and
    // the vector reallocates.
    for (size_t i = 0; i < effects.size(); ++i) {
        CameraEffect* e = effects[i].get();
        if (e && e->Playing) e->PostUpdate();
    }
}

} // namespace game
