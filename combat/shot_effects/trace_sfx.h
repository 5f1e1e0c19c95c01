#pragma once
// The scene's trace emitters along a shot's path: one for bullets (TraceSFX), one for energy
// shots (LaserTraceSFX). Each stores itself as the instance when it wakes.
#include <vector>

#include "core/game.h"

namespace game {

class TraceSFX : public Behaviour {
    COMPONENT(TraceSFX)
public:
    std::vector<Ref<ParticleSystem>> emmiters;

    // The emitter that woke last, or none.
    static TraceSFX* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    void Emit(const Vector3& pos, const Vector3& direction);

private:
    static inline Ref<TraceSFX> instance_;
};

class LaserTraceSFX : public Behaviour {
    COMPONENT(LaserTraceSFX)
public:
    std::vector<Ref<ParticleSystem>> emmiters;

    static LaserTraceSFX* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    void Emit(const Vector3& pos, const Vector3& direction);

private:
    static inline Ref<LaserTraceSFX> instance_;
};

} // namespace game
