/*
 * Times visual effects and switches what they show. BaseFX keeps the clock: StartEffect sets
 * timeToStop, and the physics step calls CheckAutoStop, which ends the effect once that time is
 * reached. The object and particle effects tie switching their content on and off to this clock.
 * The area effect also scales its particle systems to a radius that follows a collider or grows by
 * itself.
 */
#include "combat/effects/base_fx.h"

#include "core/scenes/game_manager.h"
#include "platform/physics/sphere_collider.h"

namespace game {

// ---- timing ----

void BaseFX::StartEffect() {
    effectIsActive = true;
    activationTime = Time::time;
    // 0 means no end is set, so a first stackable start counts from now and not from time 0.
    if (timeToStop == 0.0f) timeToStop = Time::time;
    // With a duration of 5 and starts at seconds 10 and 12, a stackable effect ends at 20 and any
    // other at 17.
    timeToStop = (StackableDuration ? timeToStop : Time::time) + EffectDuration;
    if (DebugLog) Debug::Log(gameObject()->name + ": effect until " + std::to_string(timeToStop));
}

void BaseFX::StopEffect() {
    effectIsActive = false;
    // Without this a later stackable start would extend the old end time instead of counting from
    // now.
    timeToStop = 0.0f;
}

void BaseFX::CheckAutoStop() {
    // A duration of 0 means no time limit; such an effect runs until StopEffect is called.
    if (EffectDuration != 0.0f && timeToStop != 0.0f && Time::time >= timeToStop) StopEffect();
}

void BaseFX::FixedUpdate() {
    if (effectIsActive) CheckAutoStop();
}

// ---- objects ----

void BaseGameObjectsVFX::StartEffect() {
    ActivateFX();
    BaseFX::StartEffect();
}

void BaseGameObjectsVFX::StopEffect() {
    DeactivateFX();
    BaseFX::StopEffect();
}

void BaseGameObjectsVFX::ActivateFX() {
    for (Ref<GameObject>& object : GameObjects)
        if (object) object->SetActive(true);
}

void BaseGameObjectsVFX::DeactivateFX() {
    for (Ref<GameObject>& object : GameObjects)
        if (object) object->SetActive(false);
}

// ---- particles ----

void BaseParticlesVFX::StartEffect() {
    BaseFX::StartEffect();
    ActivateFX();
}

void BaseParticlesVFX::StopEffect() {
    BaseFX::StopEffect();
    DeactivateFX();
}

void BaseParticlesVFX::ActivateFX() {
    for (Ref<ParticleSystem>& particles : ParticleEffects)
        if (particles) particles->Play();
}

void BaseParticlesVFX::DeactivateFX() {
    for (Ref<ParticleSystem>& particles : ParticleEffects)
        if (particles) particles->Stop();
}

// ---- area ----

void AreaVFX::Start() {
    // A sample collider decides the radius when there is one; otherwise it begins at the smallest
    // or largest value, as StartFromMin says.
    defaultRadius = SampleCollider ? SampleCollider->radius() : (StartFromMin ? MinRadius : MaxRadius);
    currRadius = defaultRadius;
    // Emptied first so that a second run lists nothing twice; objects without a particle system
    // are left out.
    particleSystems.clear();
    particleSystems.reserve(10);
    for (Ref<GameObject>& object : GameObjects)
        if (object)
            if (auto* particles = object->GetComponent<ParticleSystem>()) particleSystems.emplace_back(particles);
    if (DebugLog_AreaVFX && GameManager::ShowDebugs) Debug::Log("AreaVFX " + gameObject()->name + " started");
    SetAreaRadius(currRadius);
    effectIsActive = true;
}

void AreaVFX::FixedUpdate() {
    if (!effectIsActive) return;
    CheckAutoStop();
    // CheckAutoStop may just have ended the effect, and an ended one must not be resized again.
    if (!effectIsActive) return;
    if (SampleCollider) currRadius = SampleCollider->radius();
    else AutoChangeSize();
    SetAreaRadius(currRadius);
}

void AreaVFX::AutoChangeSize() {
    // The range is tested before the step, so the last step may pass the bound and growth then
    // ends: with a maximum of 5, a rate of 1 and steps of 0.02, a radius of 4.99 becomes 5.01 and
    // stays there.
    if (GrowPerSecond != 0.0f && MinRadius <= currRadius && currRadius <= MaxRadius)
        currRadius += GrowPerSecond * Time::fixedDeltaTime;
}

void AreaVFX::ActivateFX() {
    // Each activation begins again at the starting radius, so growth from an earlier run does not
    // carry over.
    currRadius = defaultRadius;
    SetAreaRadius(currRadius);
}

void AreaVFX::DeactivateFX() { StopParticleSystems(); }

void AreaVFX::SetAreaRadius(float radius) {
    // A multiplier of 0 leaves that axis at scale 1, independent of the radius: (2, 0, 2) at
    // radius 3 gives (6, 1, 6).
    const Vector3 scale(ScaleMultiplier.x != 0.0f ? ScaleMultiplier.x * radius : 1.0f,
                        ScaleMultiplier.y != 0.0f ? ScaleMultiplier.y * radius : 1.0f,
                        ScaleMultiplier.z != 0.0f ? ScaleMultiplier.z * radius : 1.0f);
    for (Ref<ParticleSystem>& particles : particleSystems)
        if (particles) particles->transform()->set_localScale(scale);
}

void AreaVFX::StopParticleSystems() {
    for (Ref<ParticleSystem>& particles : particleSystems)
        if (particles) particles->Stop();
}

void AreaVFX::StopAndClearParticleSystems() {
    for (Ref<ParticleSystem>& particles : particleSystems)
        if (particles) {
            particles->Stop();
            // Stop only ends emission and lets living particles fade out; Clear removes them at
            // once.
            particles->Clear();
        }
}

} // namespace game
