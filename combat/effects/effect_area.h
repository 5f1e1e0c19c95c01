#pragma once
// A trigger volume that keeps track of what stands inside it while it is active: for its
// duration after Activate, or, when permanent (a duration below 0.001), while its object is
// enabled (the stash switches placed areas with their sector). It can drive a visual effect.
#include <vector>

#include "core/game.h"

namespace game {

class BaseFX;
class HitEntity;

class EffectArea : public Behaviour {
    COMPONENT(EffectArea)
public:
    // editor values
    bool DebugLog = false;
    Ref<Collider> TriggerCollider;
    float EffectDuration = 0.0f;
    LayerMask AffectedLayers;
    Ref<BaseFX> VisualEffects;

    // run-time state
    std::vector<Ref<Collider>> affectedColliders;
    bool effectIsActive = false;
    std::vector<Ref<Collider>> ignoreColliders;
    float activationTime = 0.0f;
    Ref<HitEntity> areaInitiator;

    bool IsActive() const { return effectIsActive; }
    bool Permanent() const { return EffectDuration < 0.001f; }

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override { TriggerEnter(other); }
    void OnTriggerExit(Collider& other) override { TriggerExit(other); }

    virtual void Activate();
    void Activate(HitEntity* initiator);
    virtual void Deactivate();
    virtual void StartEffect();
    virtual void StopEffect() {}
    virtual void TriggerEnter(Collider& other);
    virtual void TriggerExit(Collider& other);
    // What the collider's volume holds now on the affected layers.
    virtual std::vector<Collider*> CheckTrigger(Collider* sensorCollider);

    void SetIgnorable(const std::vector<Collider*>& colliders);
    void UpdateAffectedColliders(Collider* collider, bool remove);
    void UpdateAffectedColliders(const std::vector<Collider*>& colliders, bool remove);

protected:
    bool InAffectedLayers(const Collider& collider) const;
};

} // namespace game
