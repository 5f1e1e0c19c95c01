#pragma once
#include "camera_input/input/input_filter.h"
#include "character/damage/hit_entity.h"

namespace platform {
class NavMeshAgent;
}

namespace game {

// A sample enemy that walks (or, once hit, runs) to the hero over the navigation mesh and
// hits him when close; its corpse lies until more than ten corpses exist.
class EnemyAI : public HitEntity {
    COMPONENT(EnemyAI)
public:
    enum AnimState { Idle = 0, Walking = 1, Running = 2, Attacking = 3, Dead = 4 };

    static constexpr float AttackDamage = 10.0f;
    static constexpr float CorpseSeconds = 5.0f;
    static constexpr int MaxCorpses = 10;

    // editor values
    float AttackDistance = 2.0f;
    float AttackTimeout = 1.0f;
    bool Aggresive = false;
    Ref<platform::NavMeshAgent> agent;

    // state
    Ref<HitEntity> target;
    int animState = Idle;
    float targetSpeed = 0.0f;
    float agentSpeed = 0.0f;
    float attackTimer = 0.0f;
    float deadTimer = 0.0f;
    InputFilter velocityFilter{10, 1.0f};
    static inline int corpseCounter = 0;

    EnemyAI() = default;
    EnemyAI(const EnemyAI& other);

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos, const Vector3& hitVector,
               float defenceReduction = 0.0f) override;
    void OnDie() override;

protected:
    // Each frame after the state is decided: the kind's animation and agentSpeed.
    virtual void Animate() {}
    // Once, on death: the kind's death animation and score.
    virtual void OnEnemyDead() {}

private:
    HitEntity* LivingTarget();
    void Chase(HitEntity* living);
};

} // namespace game
