#pragma once
// A ragdoll bone's share of the body's damage: hits and hard knocks on it reach the ragdoll
// status (the head five times over) and push the body.
#include "character/damage/hit_entity.h"

namespace game {

class RagdollStatus;

class RagdollDamageReciever : public HitEntity {
    COMPONENT(RagdollDamageReciever)
public:
    static constexpr float OnCollisionKnockingTreshold = 6.0f;
    static constexpr float MaxVelocityCounter = 15.0f;
    static constexpr float AppliedForceReducer = 20.0f;
    static inline int terrainLayerNumber = -1;
    static inline int staticObjectLayerNumber = -1;
    static inline int complexStaticObjectLayerNumber = -1;
    static inline int WaterLayerNumber = -1;

    Ref<RagdollStatus> RdStatus;
    Ref<GameObject> RecieverSensor;
    Ref<Rigidbody> rigidBody;
    Ref<Transform> rootParent;
    float DamageMultiplier = 1.0f;

    void Awake() override;
    void OnCollisionEnter(const Collision& col) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    // Its bone's speed.
    float Magnitude() const;
    void DeInit();
};

} // namespace game
