/*
 * Collects the particle emitters below a hit effect when it wakes, then moves the effect to a hit
 * point and fires them from there. Each burst walks the list collected on waking, and an emitter
 * destroyed since then is skipped by its empty reference.
 */
#include "combat/effects/base_hit_effect.h"

#include "combat/effects/blood_hit_effect.h"
#include "combat/effects/sparks_hit_effect.h"

namespace game {

void BaseHitEffect::Awake() {
    emmiters.clear();
    for (ParticleEmitter* emitter : GetComponentsInChildren<ParticleEmitter>(true)) emmiters.emplace_back(emitter);
}

void BaseHitEffect::Burst(const Vector3& pos) {
    transform()->set_position(pos);
    for (Ref<ParticleEmitter>& emitter : emmiters)
        if (emitter) emitter->Emit();
    ++emitCount_;
}

void BloodHitEffect::Awake() {
    BaseHitEffect::Awake();
    instance_ = this;
}

void BloodHitEffect::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void BloodHitEffect::Emit(const Vector3&) {}

void SparksHitEffect::Awake() {
    BaseHitEffect::Awake();
    instance_ = this;
}

void SparksHitEffect::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

} // namespace game
