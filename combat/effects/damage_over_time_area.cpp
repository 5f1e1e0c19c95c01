/*
 * Keeps a list of entities inside a growing area and damages them at a fixed period. The base
 * class tracks colliders; this class turns those into entities, both in one sweep on activation
 * and as colliders enter or leave. The fixed step runs the base first, then the tick, and both
 * work on the state that activation and deactivation set up.
 */
#include "combat/effects/damage_over_time_area.h"

#include <algorithm>

#include "character/damage/hit_entity.h"
#include "combat/ragdolls/body_part_damage_reciever.h"

namespace game {

namespace {

// A body part stands for its entity.
HitEntity* Owner(HitEntity* entity) {
    if (auto* part = dynamic_cast<BodyPartDamageReciever*>(entity))
        if (part->RerouteEntity) return part->RerouteEntity.get();
    return entity;
}

} // namespace

void DamageOverTimeArea::Activate() {
    if (effectIsActive) return;
    EffectGrowingArea::Activate();
    // Must follow the base activation, which fills the collider list this sweep reads.
    UpdateAffectedHitEntities();
}

void DamageOverTimeArea::Deactivate() {
    if (!effectIsActive) return;
    EffectGrowingArea::Deactivate();
    affectedHitEntities.clear();
}

void DamageOverTimeArea::FixedUpdate() {
    // The base may end the area in this step, and that empties the entity list, so a tick due at
    // the same moment hits nobody.
    EffectGrowingArea::FixedUpdate();
    if (Time::time - lastTicTime >= TicPeriod) {
        HitThemAll();
        // The next period counts from the step that fired: with a period of 1 s, a tick due at
        // 11.00 but run at 11.02 puts the next one at 12.02.
        lastTicTime = Time::time;
    }
}

void DamageOverTimeArea::TriggerEnter(Collider& other) {
    EffectArea::TriggerEnter(other);
    UpdateAffectedHitEntities(other.GetComponent<HitEntity>(), false);
}

void DamageOverTimeArea::TriggerExit(Collider& other) {
    EffectArea::TriggerExit(other);
    UpdateAffectedHitEntities(other.GetComponent<HitEntity>(), true);
}

void DamageOverTimeArea::SetIgnorable(const std::vector<HitEntity*>& entities) {
    ignoreHitEntities.assign(entities.begin(), entities.end());
}

void DamageOverTimeArea::HitThemAll() {
    if (DebugLog_DoTArea && !affectedHitEntities.empty())
        Debug::Log("DamageOverTimeArea " + gameObject()->name + " hits " + std::to_string(affectedHitEntities.size()));
    // A hit may kill and unlist; walk a copy.
    const std::vector<Ref<HitEntity>> listed = affectedHitEntities;
    for (const Ref<HitEntity>& ref : listed) {
        HitEntity* entity = ref.get();
        if (!entity || !entity->isActiveAndEnabled()) continue;
        entity->OnHit(DamageType, areaInitiator.get(), DamagePerTic, Vector3::zero, Vector3::zero, 0.0f);
    }
    // The dead are dropped after the walk, so they cost nothing on later ticks.
    std::erase_if(affectedHitEntities, [](const Ref<HitEntity>& ref) { return !ref || ref->Dead; });
}

void DamageOverTimeArea::UpdateAffectedHitEntities() {
    for (const Ref<Collider>& collider : affectedColliders)
        if (collider) UpdateAffectedHitEntities(collider->GetComponent<HitEntity>(), false);
}

void DamageOverTimeArea::UpdateAffectedHitEntities(HitEntity* entity, bool remove) {
    // Adding, removing and the ignore test all work on the owning entity, so a part and its owner
    // match the same entry.
    entity = Owner(entity);
    if (!entity) return;
    auto found = std::find_if(affectedHitEntities.begin(), affectedHitEntities.end(),
                              [&](const Ref<HitEntity>& e) { return e.get() == entity; });
    if (remove) {
        if (found != affectedHitEntities.end()) affectedHitEntities.erase(found);
        return;
    }
    // Ignoring only prevents adding. An entity listed before it was ignored stays until it is
    // removed, and removal works for it as usual.
    const bool ignored = std::any_of(ignoreHitEntities.begin(), ignoreHitEntities.end(),
                                     [&](const Ref<HitEntity>& e) { return e.get() == entity; });
    if (!ignored && found == affectedHitEntities.end()) affectedHitEntities.emplace_back(entity);
}

void DamageOverTimeArea::UpdateAffectedHitEntities(const std::vector<HitEntity*>& entities, bool remove) {
    for (HitEntity* entity : entities) UpdateAffectedHitEntities(entity, remove);
}

} // namespace game
