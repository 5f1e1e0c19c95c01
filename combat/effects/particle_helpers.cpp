/*
 * Times and fades particle objects through their enable and update calls. Timers restart on
 * enable, so a reused object runs its full course again.
 */
#include "combat/effects/particle_helpers.h"

namespace game {

void DelayedDisableObject::Update() {
    if (delayTimer > 0.0f) delayTimer -= Time::deltaTime;
    // A delay of 0 switches the object off in its first update.
    if (delayTimer <= 0.0f) gameObject()->SetActive(false);
}

void EmitOnEnable::OnEnable() {
    if (emitter) emitter->emit = true;
}

void EmitOnEnable::OnDisable() {
    if (emitter) emitter->emit = false;
}

void FadeOutParticles::Awake() {
    emitter = GetComponent<ParticleEmitter>();
    if (ParticleEmitter* e = emitter.get()) {
        // The full rates are saved once, because the fade overwrites the emitter's own values and
        // the next enable must restore them.
        minEmission = e->minEmission;
        maxEmission = e->maxEmission;
    }
}

void FadeOutParticles::OnEnable() {
    delayTimer = DelayBeforeFade;
    fadeOutProgress = StartedFadeProgress;
    if (ParticleEmitter* e = emitter.get()) {
        e->minEmission = minEmission;
        e->maxEmission = maxEmission;
        e->emit = true;
    }
}

void FadeOutParticles::Update() {
    ParticleEmitter* e = emitter.get();
    if (!e || !e->emit) return;
    if (delayTimer > 0.0f) {
        delayTimer -= Time::deltaTime;
        return;
    }
    // Progress is also the seconds left: at 0.5 the rates are half, and starting from 1 the fade
    // takes about one second.
    e->minEmission = minEmission * fadeOutProgress;
    e->maxEmission = maxEmission * fadeOutProgress;
    if (fadeOutProgress > 0.0f) fadeOutProgress -= Time::deltaTime;
    else e->emit = false;
}

} // namespace game
