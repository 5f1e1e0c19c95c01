/*
 * Plays the sound of a blast and shows it either as a pooled copy of the given template, handed
 * back after PrefabDestructTime seconds, or, without a template, as one particle from each child
 * emitter at the point.
 */
#include "combat/explosions/explosion_sfx.h"

#include "core/pool/pool_or_none.h"
#include "core/sound/point_sound_manager.h"

namespace game {

void ExplosionSFX::Awake() {
    instance_ = this;
    emmiters.clear();
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) emmiters.emplace_back(system);
}

void ExplosionSFX::OnDestroy() {
    // A newer instance may have taken the slot in its own Awake, so only the stored one clears it.
    if (instance_.get() == this) instance_ = nullptr;
}

void ExplosionSFX::Emit(const Vector3& pos, GameObject* prefub) { Emit(pos, prefub, nullptr, 0.0f); }

void ExplosionSFX::Emit(const Vector3& pos, GameObject* prefub, const std::shared_ptr<AudioClip>& customSound,
                        float customVolume) {
    ExplosionPrefab = prefub;
    ++emitCount_;
    // Without the sound manager the blast is silent.
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        if (customSound) sounds->PlaySoundAtPoint(pos, customSound, customVolume);
        else sounds->PlaySoundAtPoint(pos, TypeOfSound::Explosion, 0.0f);
    }
    if (prefub) {
        StartCoroutine(ShowEffect(prefub, pos));
        return;
    }
    // The emitters are children, so moving this object carries them to the blast before they emit.
    transform()->set_position(pos);
    for (const Ref<ParticleSystem>& emitter : emmiters)
        if (ParticleSystem* system = emitter.get()) system->Emit(1);
}

Routine ExplosionSFX::ShowEffect(Ref<GameObject> prefab, Vector3 position) {
    PoolManager* pool = PoolOrNone();
    if (!pool || !prefab) co_return;
    Ref<GameObject> copy = pool->GetFromPool(prefab.get(), position, Quaternion::identity);
    co_await WaitForSeconds(PrefabDestructTime);
    // The copy is looked up again after the wait, as it may be gone by then.
    if (GameObject* shown = copy.get()) pool->ReturnToPool(shown);
}

} // namespace game
