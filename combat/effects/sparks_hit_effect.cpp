/*
 * Keeps the sparks effect that woke last as the shared instance; a hit moves it and emits one
 * particle per system below.
 */
#include "combat/effects/sparks_hit_effect.h"

namespace game {

void SparksHitEffect::Awake() { instance_ = this; }

void SparksHitEffect::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void SparksHitEffect::Emit(const Vector3& position) {
    transform()->set_position(position);
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) system->Emit(1);
    ++emitCount_;
}

} // namespace game
