#pragma once
// Small components on particle objects: one that switches its object off a while after each
// enable, one whose emitter emits exactly while its object is enabled, and one that emits in
// full for a while after each enable and then fades its emission out to nothing.
#include "core/game.h"

namespace game {

class DelayedDisableObject : public Behaviour {
    COMPONENT(DelayedDisableObject)
public:
    float Delay = 1.0f;
    float delayTimer = 0.0f;

    void OnEnable() override { delayTimer = Delay; }
    void Update() override;
};

class EmitOnEnable : public Behaviour {
    COMPONENT(EmitOnEnable)
public:
    Ref<ParticleEmitter> emitter;

    void Awake() override { emitter = GetComponent<ParticleEmitter>(); }
    void OnEnable() override;
    void OnDisable() override;
};

class FadeOutParticles : public Behaviour {
    COMPONENT(FadeOutParticles)
public:
    float DelayBeforeFade = 1.0f;
    float StartedFadeProgress = 1.0f;

    // run-time state
    Ref<ParticleEmitter> emitter;
    float minEmission = 0.0f;
    float maxEmission = 0.0f;
    float delayTimer = 0.0f;
    float fadeOutProgress = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace game
