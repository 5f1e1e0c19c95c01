#pragma once
// A timed visual effect: started and stopped by its owner (a buff, an area), it stops by
// itself once its stop time has come. Restarting a stackable effect extends the running stop
// time instead of counting from now. The kinds below switch objects, play particle systems or
// scale particle systems with a radius.
#include <vector>

#include "core/game.h"
#include "platform/physics/sphere_collider.h"

namespace game {

class BaseFX : public Behaviour {
    COMPONENT(BaseFX)
public:
    // editor values
    bool DebugLog = false;
    float EffectDuration = 5.0f;   // s; 0: never stops by itself
    bool StackableDuration = false;

    // run-time state
    float activationTime = 0.0f;
    bool effectIsActive = false;
    float timeToStop = 0.0f;       // game time; 0: none
    int currStacks = 0;

    bool IsActive() const { return effectIsActive; }

    void FixedUpdate() override;
    virtual void StartEffect();
    virtual void StopEffect();
    virtual void ActivateFX() {}
    virtual void DeactivateFX() {}
    void CheckAutoStop();
};

// Switches scene objects on while it runs.
class BaseGameObjectsVFX : public BaseFX {
    COMPONENT(BaseGameObjectsVFX)
public:
    bool DebugLog_BaseGameObjectsVFX = false;
    std::vector<Ref<GameObject>> GameObjects;

    void StartEffect() override;
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;
};

// Plays particle systems while it runs.
class BaseParticlesVFX : public BaseFX {
    COMPONENT(BaseParticlesVFX)
public:
    bool DebugLog_BaseParticlesVFX = false;
    std::vector<Ref<ParticleSystem>> ParticleEffects;

    void StartEffect() override;
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;
};

// Scales particle systems with a radius: its sample collider's (so the effect follows its
// area), or its own growing one.
class AreaVFX : public BaseFX {
    COMPONENT(AreaVFX)
public:
    bool DebugLog_AreaVFX = false;
    std::vector<Ref<GameObject>> GameObjects;
    Vector3 ScaleMultiplier = Vector3::one;
    Ref<SphereCollider> SampleCollider;
    float MinRadius = 1.0f;
    float MaxRadius = 1.0f;
    float GrowPerSecond = 0.0f;
    bool StartFromMin = true;

    // run-time state
    std::vector<Ref<ParticleSystem>> particleSystems;
    float defaultRadius = 1.0f;
    float currRadius = 1.0f;

    void Start() override;
    void FixedUpdate() override;
    void ActivateFX() override;
    void DeactivateFX() override;

    void SetAreaRadius(float radius);
    void AutoChangeSize();
    void StopParticleSystems();
    void StopAndClearParticleSystems();
};

} // namespace game
