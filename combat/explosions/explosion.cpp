/*
 * Carries out one blast: Init fixes the values for this use, shows the effect, runs Blast and
 * hands the object back to the pool if there is one. Blast queries the sphere once and, for each
 * collider it handles, writes the nearest point, direction, force and damage into the current
 * members. The hit and push methods read those members rather than parameters, so they depend on
 * Blast having set them for the same collider. Entities take damage first and are then thrown or
 * pushed, and a list of those already hit keeps an entity with many colliders from being hit
 * again.
 */
#include "combat/explosions/explosion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "character/people/human.h"
#include "combat/explosions/explosion_sfx.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/body_part_damage_reciever.h"
#include "combat/ragdolls/ragdoll_mark.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "core/pool/pool_or_none.h"
#include "core/world/pseudo_dynamic_object.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_tank.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

namespace {

// The first component of type T on an object. A blast asks this of every collider it finds,
// and a failed dynamic cast walks the whole class tree of the component, so the outcome is
// remembered per dynamic type (as the offset from the component to its T part, which is
// fixed for a type).
template <class T>
T* FirstComponent(const GameObject& object) {
    // Marks a type without a T part. It can't be 0, since 0 is a valid offset when the T part
    // starts at the component's own address.
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        const std::type_info* type = &typeid(*c);
        auto found = offsets.find(type);
        if (found == offsets.end()) {
            T* cast = dynamic_cast<T*>(c);
            const std::ptrdiff_t offset =
                cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : kNotA;
            found = offsets.emplace(type, offset).first;
        }
        if (found->second != kNotA) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + found->second);
    }
    return nullptr;
}

} // namespace

void Explosion::Init(HitEntity* initiator, const std::vector<GameObject*>& ignoredGameObjects) {
    // The shorter overloads fill the values left out from the component's own fields; the work is
    // done in the longest one.
    Init(initiator, MaxDamage, ExplosionRange, MaxForce, ignoredGameObjects);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange,
                     const std::vector<GameObject*>& ignoredGameObjects) {
    Init(initiator, maxDamage, explosionRange, MaxForce, ignoredGameObjects);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     const std::vector<GameObject*>& ignoredGameObjects) {
    // A caller's values are this blast's; the pooled template keeps its own.
    explosionInitiator = initiator;
    currentMaxDamage = std::isfinite(maxDamage) ? maxDamage : 0.0f;
    // A range of 0 makes Blast return before it queries anything, so the effect is still shown but
    // nothing is hit.
    currentRange = std::isfinite(explosionRange) && explosionRange > 0.0f ? explosionRange : 0.0f;
    currentMaxForce = std::isfinite(explosionForce) ? explosionForce : 0.0f;
    if (!std::isfinite(maxDamage) || !std::isfinite(explosionRange) || !std::isfinite(explosionForce))
        Debug::LogWarning("Explosion " + gameObject()->name + ": a value that is not a finite number was read as 0");

    if (ExplosionSFX* sfx = ExplosionSFX::Instance()) sfx->Emit(transform()->position(), ExplosionFxPrefab.get());
    else Debug::LogWarning("Explosion " + gameObject()->name + ": no ExplosionSFX in the scene; the blast is not shown");

    Blast(ignoredGameObjects);
    oldLayersList.clear();
    explosionInitiator = nullptr;
    // Comes last, after the initiator is cleared, so the object goes back without a link to
    // whoever caused this blast.
    if (PoolManager* pool = PoolOrNone()) pool->ReturnToPool(gameObject());
}

bool Explosion::TargetIsBlocked(const Vector3& point) const {
    if (ExplosionBlockerLayerMask == 0) return false;   // no layer can block it
    const Vector3 origin = transform()->position();
    const Vector3 toPoint = point - origin;
    const float distance = toPoint.magnitude();
    // A target at the centre can't be blocked, and this also avoids dividing by a zero distance
    // below.
    if (distance <= 0.0f) return false;
    // The ray ends at the target point, so a wall behind the target doesn't count.
    return Physics::Raycast(origin, toPoint / distance, distance, ExplosionBlockerLayerMask);
}

void Explosion::Blast(const std::vector<GameObject*>& ignored) {
    explodedEntities.clear();
    explodedEntities.reserve(100);
    lastBlastHits_ = 0;
    // Also protects the falloff below, which divides by the range.
    if (currentRange <= 0.0f) return;
    const Vector3 centre = transform()->position();
    const std::vector<Collider*> found = Physics::OverlapSphere(centre, currentRange, AffectedLayerMask);
    // Keep references: a hit may return objects to the pool or destroy them.
    std::vector<Ref<Collider>> colliders(found.begin(), found.end());
    for (const Ref<Collider>& ref : colliders) {
        Collider* collider = ref.get();
        // Empty when an earlier hit in this loop destroyed the collider.
        if (!collider) continue;
        Transform* t = collider->transform();
        const bool skip = std::any_of(ignored.begin(), ignored.end(),
                                      [&](GameObject* o) { return o && t->IsChildOf(o->transform()); });
        if (skip) continue;

        // Distance is measured to the nearest point of the bounds, so a large object close by is
        // hit harder than its centre would suggest.
        currentTargetPos = collider->ClosestPointOnBounds(centre);
        const Vector3 offset = currentTargetPos - centre;
        currentDistance = offset.magnitude();
        currentDirection = currentDistance > 0.0f ? offset / currentDistance : Vector3::zero;
        // Linear from 1 at the centre to 0 at the edge: at 4 m of a 10 m range it is 0.6, so 200
        // damage becomes 120. The lower bound keeps a point beyond the range from giving negative
        // damage.
        const float falloff = std::max(1.0f - currentDistance / currentRange, 0.0f);
        currentForce = currentMaxForce * falloff;
        currentDamage = currentMaxDamage * falloff;

        GameObject* object = collider->gameObject();
        // The kinds are tried in order and the first match decides, so an object that is both an
        // entity and scenery is treated as an entity only.
        if (auto* entity = FirstComponent<HitEntity>(*object)) {
            // A body part takes the hit (with its own scaling) for the entity it belongs to, and
            // that entity is hit once however many of its parts are in range.
            auto* part = dynamic_cast<BodyPartDamageReciever*>(entity);
            HitEntity* owner = part && part->RerouteEntity ? part->RerouteEntity.get() : entity;
            HitEntityBlast(entity, owner);
        } else if (auto* scenery = FirstComponent<PseudoDynamicObject>(*object)) {
            if (!TargetIsBlocked(currentTargetPos))
                scenery->ReplaceOnDynamic(currentDirection * currentForce * ForceMultipliers.PDO, Vector3::zero);
        } else if (auto* mark = FirstComponent<RagdollMark>(*object)) {
            RagdollBlast(mark);
        }
    }
    explodedEntities.clear();
}

void Explosion::HitEntityBlast(HitEntity* hitOn, HitEntity* entity) {
    // Both must be active: the part that receives the hit and the entity it counts for.
    if (!hitOn || !entity || !hitOn->isActiveAndEnabled() || !entity->isActiveAndEnabled()) return;
    for (const Ref<HitEntity>& done : explodedEntities)
        if (done.get() == entity) return;
    // Tested before the entity is recorded, so when one part is behind cover another part in the
    // open can still take the hit.
    if (TargetIsBlocked(currentTargetPos)) return;

    explodedEntities.emplace_back(entity);
    // The hit may destroy the entity. This reference shows it, and the raw pointer is not used
    // after that.
    Ref<HitEntity> target = entity;
    hitOn->OnHit(DamageType, explosionInitiator.get(), currentDamage, currentTargetPos, currentDirection, 0.0f);
    if (!target) return;
    ++lastBlastHits_;
    // This switch also stops the ragdoll and vehicle pushes below, not just the change into a
    // ragdoll.
    if (!ChangeHumanOnRagdoll) return;

    // The added unit of lift is not scaled by force, so it remains even where the falloff is 0.
    const Vector3 force = currentDirection * currentForce * ForceMultipliers.human + Vector3::up;
    if (auto* human = dynamic_cast<Human*>(entity)) {
        // Death is read after the damage was applied, so a person killed by this hit is not
        // replaced from here.
        if (!human->Dead && !human->RDExpInvul()) human->ReplaceOnRagdoll(true, force, false);
    } else if (auto* npc = dynamic_cast<HumanoidStatusNPC*>(entity)) {
        if (!npc->Dead && npc->Ragdollable) npc->ReplaceOnRagdoll(true, force);
    } else if (auto* ragdoll = dynamic_cast<RagdollStatus*>(entity)) {
        RigidbodyPush(ragdoll->GetComponent<Rigidbody>(), ForceMultipliers.ragdoll);
    } else if (auto* vehicleStatus = dynamic_cast<VehicleStatus*>(entity)) {
        VehiclePush(vehicleStatus);
    }
}

void Explosion::VehiclePush(VehicleStatus* status) {
    DrivableVehicle* vehicle = status->RootVehicle();
    // A status without a root vehicle falls back to a body on its own object or above it.
    Rigidbody* body = vehicle ? vehicle->MainRigidbody() : status->GetComponentInParent<Rigidbody>();
    if (!body) return;
    // Heavy vehicles (tanks) are pushed less; the lift and the roll make a car tumble away.
    const float multiplier = dynamic_cast<DrivableTank*>(vehicle) ? ForceMultipliers.hevyVehicle : ForceMultipliers.car;
    // Adds upward push even when the blast comes from the side, by a random share of the same
    // force.
    const Vector3 lift = Vector3::up * Random::Range(0.3f, 1.0f);
    const Vector3 force = (currentDirection + lift) * currentForce * multiplier;
    const float side = currentDirection.y < 0.0f ? 1.0f : -1.0f;
    // The roll axis is level and at right angles to the push. For direction (1, 0, 0) the cross
    // product is (0, 0, 1) and the side is -1, giving a roll about -z. A straight vertical push
    // gives zero torque. Torque grows with the body's mass, while the push force does not.
    const Vector3 torque = Vector3::Cross(currentDirection, Vector3::up) * side * currentForce * multiplier * body->mass();
    RigidbodyPush(body, force, torque);
}

void Explosion::RagdollBlast(Component* component) {
    if (!ChangeHumanOnRagdoll) return;
    // Done before the push and regardless of it: the status is cleared even if the body turns out
    // to be blocked or too light.
    if (auto* wakeUper = component->GetComponentInChildren<RagdollWakeUper>()) wakeUper->SetRagdollWakeUpStatus(false);
    RigidbodyPush(component->GetComponent<Rigidbody>(), ForceMultipliers.ragdoll);
}

void Explosion::RigidbodyPush(Rigidbody* body, float multiplier) {
    RigidbodyPush(body, currentDirection * currentForce * multiplier, Vector3::zero);
}

void Explosion::RigidbodyPush(Rigidbody* body, const Vector3& force, const Vector3& torque) {
    // Every push ends here, so cover and the minimum mass are checked in this one place; a missing
    // body is accepted and ignored.
    if (!body || TargetIsBlocked(currentTargetPos) || body->mass() < MinMassToBeExploded) return;
    body->AddForce(force, ForceMode::Impulse);
    if (torque != Vector3::zero) body->AddTorque(torque, ForceMode::Impulse);
}

} // namespace game
