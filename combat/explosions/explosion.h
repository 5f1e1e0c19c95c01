#pragma once
// A pooled blast: when initialised it shows its effect and sound, damages every damageable
// entity in range once (falling off linearly from the centre to the edge, measured to the
// nearest point of each collider's bounds, unless a blocker stands in the line of fire),
// optionally knocks people over and pushes bodies, and goes back to its pool, all in one call.
#include <vector>

#include "character/damage/damage_types.h"
#include "character/damage/force_multipliers.h"
#include "combat/explosions/explodable_types.h"
#include "core/game.h"

namespace game {

class HitEntity;
class VehicleStatus;

class Explosion : public Behaviour {
    COMPONENT(Explosion)
public:
    static constexpr float MinMassToBeExploded = 4.5f;

    // editor values
    int AffectedLayerMask = ~0;
    int ExplosionBlockerLayerMask = 0;
    Ref<GameObject> ExplosionFxPrefab;
    float ExplosionRange = 10.0f;
    float MaxDamage = 100.0f;
    game::DamageType DamageType = game::DamageType::Explosion;
    float MinDamageToReplaceHumanOnRagdoll = 10.0f;
    bool ChangeHumanOnRagdoll = false;
    float MaxForce = 1000.0f;
    game::ForceMultipliers ForceMultipliers;

    // Explodes with the object's own damage and range.
    void Init(HitEntity* initiator, const std::vector<GameObject*>& ignoredGameObjects = {});
    // Explodes with these values; they apply to this blast only.
    void Init(HitEntity* initiator, float maxDamage, float explosionRange,
              const std::vector<GameObject*>& ignoredGameObjects = {});
    void Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
              const std::vector<GameObject*>& ignoredGameObjects = {});

    // Whether a blocker stands between the blast and the point.
    bool TargetIsBlocked(const Vector3& point) const;

    // What the last blast hit (tests, tools).
    int LastBlastHits() const { return lastBlastHits_; }

private:
    void Blast(const std::vector<GameObject*>& ignored);
    // The hit on `hitOn` (the entity itself or one of its body parts) for `entity`.
    void HitEntityBlast(HitEntity* hitOn, HitEntity* entity);
    void RagdollBlast(Component* component);
    void VehiclePush(VehicleStatus* status);
    void RigidbodyPush(Rigidbody* body, float multiplier);
    void RigidbodyPush(Rigidbody* body, const Vector3& force, const Vector3& torque);

    Ref<HitEntity> explosionInitiator;
    Vector3 currentTargetPos;
    Vector3 currentDirection;
    float currentMaxDamage = 0.0f;
    float currentRange = 0.0f;
    float currentMaxForce = 0.0f;
    float currentForce = 0.0f;
    float currentDistance = 0.0f;
    float currentDamage = 0.0f;
    std::vector<int> oldLayersList;
    std::vector<Ref<HitEntity>> explodedEntities;
    int lastBlastHits_ = 0;
};

} // namespace game
