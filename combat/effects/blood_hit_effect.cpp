/*
 * Keeps the blood effect that woke last as the shared instance; a hit moves it and emits one
 * particle per system below.
 */
#include "combat/effects/blood_hit_effect.h"

namespace game {

void BloodHitEffect::Awake() { instance_ = this; }

void BloodHitEffect::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void BloodHitEffect::Emit(const Vector3& position) {
    transform()->set_position(position);
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) system->Emit(1);
    ++emitCount_;
}

} // namespace game
