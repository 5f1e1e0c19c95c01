/*
 * Fires one-shot particle bursts at a point through scene-wide instances. Waking stores the
 * instance and collects the emitters below it, which later bursts reuse. Blood differs: when it
 * has splash templates it takes a copy of one from the pool and books its return, and it uses its
 * own emitters only when the template list is empty.
 */
#include "combat/effects/burst_sfx.h"

#include "core/pool/pool_or_none.h"

namespace game {

namespace {

void TakeEmitters(Component& owner, std::vector<Ref<ParticleEmitter>>& emitters) {
    emitters.clear();
    for (ParticleEmitter* emitter : owner.GetComponentsInChildren<ParticleEmitter>(true)) emitters.emplace_back(emitter);
}

void BurstAt(Component& owner, std::vector<Ref<ParticleEmitter>>& emitters, const Vector3& pos) {
    owner.transform()->set_position(pos);
    for (Ref<ParticleEmitter>& emitter : emitters)
        if (emitter) emitter->Emit();
}

} // namespace

void BloodSFX::Awake() {
    instance_ = this;
    TakeEmitters(*this, emmiters);
}

void BloodSFX::OnDestroy() {
    // If another instance woke later, it holds the slot and must stay reachable, so only the
    // current holder clears it.
    if (instance_.get() == this) instance_ = nullptr;
}

void BloodSFX::Emit(const Vector3& pos) {
    transform()->set_position(pos);
    if (BloodSFXPrefabs.empty()) {
        BurstAt(*this, emmiters, pos);
        return;
    }
    GameObject* splash = BloodSFXPrefabs[static_cast<size_t>(Random::Range(0, static_cast<int>(BloodSFXPrefabs.size())))].get();
    PoolManager* pool = PoolOrNone();
    // An empty template slot or a missing pool ends the call without a burst; the emitters are not
    // a fallback here.
    if (!splash || !pool) return;
    try {
        if (GameObject* copy = pool->GetFromPool(splash, pos, Quaternion::identity))
            pool->ReturnToPoolWithDelay(copy, DestructPrefabTime);
    } catch (const Failure& failure) {
        Debug::LogWarning("BloodSFX: " + std::string(failure.what()));
    }
}

void SparksSFX::Awake() {
    instance_ = this;
    TakeEmitters(*this, emmiters);
}

void SparksSFX::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void SparksSFX::Emit(const Vector3& pos) { BurstAt(*this, emmiters, pos); }

void WaterSpraySFX::Awake() {
    instance_ = this;
    TakeEmitters(*this, emmiters);
}

void WaterSpraySFX::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void WaterSpraySFX::Emit(const Vector3& pos) { BurstAt(*this, emmiters, pos); }

} // namespace game
