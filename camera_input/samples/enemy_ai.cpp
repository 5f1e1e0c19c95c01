/*
 * Runs a small state machine for an enemy hunting the player. Each frame Update finds a living
 * target, picks idling, attacking or chasing by distance, and lets the derived class animate the
 * result. The navigation agent only supplies the route; Chase moves the transform. Death switches
 * off the collider and agent, and a corpse count shared by all enemies decides when bodies are
 * removed.
 */
#include "camera_input/samples/enemy_ai.h"

#include "combat/registry/entity_manager.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace game {

// Copies the tuning values but not the agent, target or timers, so a copy finds its own agent in
// Awake and starts with fresh state.
EnemyAI::EnemyAI(const EnemyAI& other)
    : HitEntity(other), AttackDistance(other.AttackDistance), AttackTimeout(other.AttackTimeout),
      Aggresive(other.Aggresive) {}

void EnemyAI::Awake() {
    HitEntity::Awake();
    if (!agent) agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) {
        // The agent plans; the enemy moves itself along the plan.
        a->updatePosition = false;
        a->updateRotation = false;
    }
}

void EnemyAI::Start() {
    Initialization(true);   // full health, in the registry
    target = EntityManager::Instance().Player();
}

HitEntity* EnemyAI::LivingTarget() {
    // Asks the registry again when the target is gone or dead, so a new player is picked up
    // without restarting the enemy.
    if (!target || target->IsDead()) target = EntityManager::Instance().Player();
    HitEntity* living = target.get();
    return living && !living->IsDead() ? living : nullptr;
}

void EnemyAI::Update() {
    if (IsDead()) {
        deadTimer += Time::deltaTime;
        // Both conditions must hold. With 11 corpses, the first one updated after its five seconds
        // goes and the count falls to 10, so the others stay.
        if (deadTimer > CorpseSeconds && corpseCounter > MaxCorpses) {
            --corpseCounter;
            Object::Destroy(gameObject());
            deadTimer = -Mathf::Infinity;   // destroyed at the end of the frame; counted once
        }
        return;
    }
    NavMeshAgent* a = agent.get();
    HitEntity* living = LivingTarget();
    if (!living) {
        animState = Idle;
        if (a && a->isOnNavMesh()) a->set_isStopped(true);
    } else if (Vector3::Distance(transform()->position(), living->transform()->position()) <= AttackDistance) {
        animState = Attacking;
        if (a && a->isOnNavMesh()) a->set_isStopped(true);
        // Time adds up only while the target is in range; at the default timeout a blow lands
        // about once a second.
        attackTimer += Time::deltaTime;
        if (attackTimer >= AttackTimeout) {
            attackTimer = 0.0f;
            Transform* t = transform();
            living->OnHit(DamageType::Bullet, this, AttackDamage, t->position() + t->forward() + Vector3::up * 0.5f,
                          t->forward());
        }
    } else {
        animState = Aggresive ? Running : Walking;
        Chase(living);
    }
    Animate();
}

void EnemyAI::Chase(HitEntity* living) {
    NavMeshAgent* a = agent.get();
    Transform* t = transform();
    Vector3 heading = living->transform()->position() - t->position();
    if (a && a->isOnNavMesh()) {
        a->set_isStopped(false);
        a->SetDestination(living->transform()->position());
        // The agent does not move the transform, so it has to be told where the enemy really is,
        // or its plan would run from a different place.
        a->set_nextPosition(t->position());
        // Heads for the next corner of the path; until a path exists, straight at the target.
        if (a->hasPath()) heading = a->steeringTarget() - t->position();
    }
    heading.y = 0.0f;
    // The length test keeps a near-zero heading from being normalized; a zero sample goes into the
    // filter instead.
    const Vector2 flat = heading.sqrMagnitude() > 1e-6f ? Vector2(heading.x, heading.z).normalized() : Vector2::zero;
    velocityFilter.AddSample(flat);
    const Vector2 v = velocityFilter.GetValue();
    const Vector3 direction(v.x, 0.0f, v.y);
    if (direction.sqrMagnitude() < 1e-6f) return;
    // The filtered direction is not normalized again, so its length scales the step: 0.5 at speed
    // 2 gives 1 unit a second.
    t->set_position(t->position() + direction * agentSpeed * Time::deltaTime);
    t->set_rotation(Quaternion::LookRotation(direction));
}

// Chase does the turning while moving; this takes over during an attack, when Chase is not called.
void EnemyAI::FixedUpdate() {
    if (IsDead() || animState != Attacking) return;
    HitEntity* living = target.get();
    if (!living) return;
    Vector3 toTarget = living->transform()->position() - transform()->position();
    toTarget.y = 0.0f;
    if (toTarget.sqrMagnitude() < 1e-6f) return;
    // At a fixed step of 0.02 s the fraction is 0.2, so a 90 degree gap shrinks to 72 in one step.
    transform()->set_rotation(
        Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(toTarget), 10.0f * Time::fixedDeltaTime));
}

void EnemyAI::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                    const Vector3& hitVector, float defenceReduction) {
    if (!IsDead()) Aggresive = true;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void EnemyAI::OnDie() {
    // A second call on a dead enemy must stop here, or corpseCounter would rise twice for one
    // body.
    if (IsDead()) return;
    HitEntity::OnDie();
    animState = Dead;
    deadTimer = 0.0f;
    if (Collider* collider = MainCollider ? MainCollider.get() : GetComponent<Collider>()) collider->set_enabled(false);
    if (NavMeshAgent* a = agent.get()) a->set_enabled(false);
    ++corpseCounter;
    OnEnemyDead();
}

} // namespace game
