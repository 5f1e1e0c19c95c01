#pragma once
// The scene's one explosion effect player: the sound at the blast and either a pooled copy of
// the blast's effect template for a few seconds or a burst of its own emitters.
#include <memory>
#include <vector>

#include "core/game.h"

namespace game {

class ExplosionSFX : public Behaviour {
    COMPONENT(ExplosionSFX)
public:
    float PrefabDestructTime = 3.0f;
    std::vector<Ref<ParticleSystem>> emmiters;
    Ref<GameObject> ExplosionPrefab;

    // The instance stored when it woke, or none.
    static ExplosionSFX* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    void Emit(const Vector3& pos, GameObject* prefub);
    void Emit(const Vector3& pos, GameObject* prefub, const std::shared_ptr<AudioClip>& customSound, float customVolume);

    int EmitCount() const { return emitCount_; }

private:
    Routine ShowEffect(Ref<GameObject> prefab, Vector3 position);
    int emitCount_ = 0;
    static inline Ref<ExplosionSFX> instance_;
};

} // namespace game
