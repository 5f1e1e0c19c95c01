#pragma once
// Bursts at a point for scenes and designers: blood (a pooled splash template when it has
// some, else its emitters), sparks and water spray. Each is a scene singleton that takes the
// particle emitters below it when it wakes.
#include <vector>

#include "core/game.h"

namespace game {

class BloodSFX : public Behaviour {
    COMPONENT(BloodSFX)
public:
    static constexpr float DestructPrefabTime = 5.0f;

    std::vector<Ref<GameObject>> BloodSFXPrefabs;
    std::vector<Ref<ParticleEmitter>> emmiters;

    static BloodSFX* Instance() { return instance_.get(); }
    void Awake() override;
    void OnDestroy() override;
    void Emit(const Vector3& pos);

private:
    static inline Ref<BloodSFX> instance_;
};

class SparksSFX : public Behaviour {
    COMPONENT(SparksSFX)
public:
    std::vector<Ref<ParticleEmitter>> emmiters;

    static SparksSFX* Instance() { return instance_.get(); }
    void Awake() override;
    void OnDestroy() override;
    void Emit(const Vector3& pos);

private:
    static inline Ref<SparksSFX> instance_;
};

class WaterSpraySFX : public Behaviour {
    COMPONENT(WaterSpraySFX)
public:
    std::vector<Ref<ParticleEmitter>> emmiters;

    static WaterSpraySFX* Instance() { return instance_.get(); }
    void Awake() override;
    void OnDestroy() override;
    void Emit(const Vector3& pos);

private:
    static inline Ref<WaterSpraySFX> instance_;
};

} // namespace game
