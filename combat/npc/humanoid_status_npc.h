#pragma once
// The damageable entity of a person NPC: crimes against it, drowning, replacement by a
// ragdoll copy (that may get up again) and its death.
#include "combat/npc/base_status_npc.h"

namespace game {

class CharacterWaterSensor;
class RagdollWakeUper;

class HumanoidStatusNPC : public BaseStatusNPC {
    COMPONENT(HumanoidStatusNPC)
public:
    static constexpr float DeductedHpForDrowning = 12.0f;
    static constexpr float VelocityTreshold = 30.0f;
    static constexpr float VelocityReduction = 5.0f;
    static constexpr const char* HipsPath = "metarig/hips";
    static inline int SmallDynamicLayerNumber = -1;

    // editor values
    Ref<CharacterWaterSensor> WaterSensor;
    bool Ragdollable = true;
    Ref<GameObject> Ragdoll;
    float RagdollDestroyTime = 0.0f;
    Ref<game::RagdollWakeUper> RagdollWakeUper;
    bool IsTransformer = false;

    // run-time state
    float LastWaterHeight = 0.0f;
    Ref<GameObject> currentRagdoll;
    Ref<game::RagdollWakeUper> currentWakeUper;
    Vector3 ragdollStartVelocity;

    // lifecycle
    void Awake() override;

    // the pool's hooks
    void Init() override;
    void DeInit() override;

    // HitEntity
    void Drowning(float waterHight, float drowningDamageCounter) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override;
    void OnCollisionSpecific(const Collision* col) override;

    // Swaps the NPC for a pooled ragdoll copy of its model.
    virtual void ReplaceOnRagdoll(bool canWakeUp);
    // The same, then an impulse on the ragdoll's hips.
    virtual void ReplaceOnRagdoll(bool canWakeUp, const Vector3& forceVector);
    // The same with canWakeUp read as health > 0.
    virtual void ReplaceOnRagdoll(float health, GameObject*& initedRagdoll);
    // The replacement itself; initedRagdoll gets the ragdoll's object, or none.
    virtual void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initedRagdoll);

    Transform* GetRagdollHips() const;
    void CopyTransformRecurse(Transform* mainModelTransform, Transform* ragdoll);

    // The direct child of that name, or none.
    static Transform* FindDirectChild(Transform* parent, const std::string& name);

private:
    void ForgetRagdoll(GameObject* pooled);
    void DropDrowning(GameObject* pooled);
    void RaiseNpcKilled();
    // The hero-death manager's special ragdoll for a kind of death, or none.
    GameObject* SpecificRagdollFor(DamageType type) const;
};

} // namespace game
