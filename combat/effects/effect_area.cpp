/*
 * Runs an area's active period and records which colliders are inside. Activation switches the
 * trigger on, asks physics what already stands in its volume, then starts the effect hooks; enter
 * and exit events keep the list current from there. Deactivation undoes this, either on request,
 * when the duration runs out or when a permanent area is disabled. Derived areas extend the
 * virtual steps, so the order inside them matters.
 */
#include "combat/effects/effect_area.h"

#include <algorithm>

#include "character/damage/hit_entity.h"
#include "combat/effects/base_fx.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace game {

void EffectArea::Awake() {
    if (!TriggerCollider) TriggerCollider = GetComponent<Collider>();
    if (Collider* trigger = TriggerCollider.get()) {
        trigger->set_isTrigger(true);
        // The trigger stays off until activation, so an idle area reports no contacts.
        trigger->set_enabled(false);
    }
    if (BaseFX* fx = VisualEffects.get()) {
        // The visual gets the area's duration before it starts, because its own stop time depends
        // on that value.
        fx->EffectDuration = EffectDuration;
        fx->StartEffect();
    }
}

void EffectArea::OnEnable() {
    if (Permanent()) Activate();
}

void EffectArea::OnDisable() {
    if (Permanent()) Deactivate();
}

void EffectArea::Activate(HitEntity* initiator) {
    // Stored before activation so that the steps it runs can already see the initiator. On an area
    // that is already active this only replaces the initiator; the running time is not restarted.
    areaInitiator = initiator;
    Activate();
}

void EffectArea::Activate() {
    if (effectIsActive) return;
    effectIsActive = true;
    activationTime = Time::time;
    if (Collider* trigger = TriggerCollider.get()) trigger->set_enabled(true);
    // The query lists what is inside at once, without waiting for enter events. If an event later
    // reports the same collider, the duplicate test refuses it.
    for (Collider* inside : CheckTrigger(TriggerCollider.get())) UpdateAffectedColliders(inside, false);
    StartEffect();
    if (BaseFX* fx = VisualEffects.get()) fx->StartEffect();
}

void EffectArea::Deactivate() {
    if (!effectIsActive) return;
    if (Collider* trigger = TriggerCollider.get()) trigger->set_enabled(false);
    affectedColliders.clear();
    effectIsActive = false;
    // The hook runs with the list already empty and the area already inactive, so an override
    // can't read there what was inside.
    StopEffect();
    if (BaseFX* fx = VisualEffects.get()) fx->StopEffect();
}

void EffectArea::StartEffect() {
    if (!DebugLog) return;
    for (const Ref<Collider>& collider : affectedColliders)
        if (collider) Debug::Log("EffectArea " + gameObject()->name + " affects " + collider->gameObject()->name);
}

void EffectArea::FixedUpdate() {
    // A duration of exactly 0 never runs out here. With 5 s and activation at 12, the first fixed
    // step at 17 or later deactivates. The call is virtual, so derived areas clean up too.
    if (effectIsActive && EffectDuration != 0.0f && Time::time - activationTime >= EffectDuration) Deactivate();
}

bool EffectArea::InAffectedLayers(const Collider& collider) const {
    // The mask has one bit per layer: layer 8 tests bit 256.
    return (AffectedLayers.value & (1 << collider.gameObject()->layer)) != 0;
}

void EffectArea::TriggerEnter(Collider& other) {
    if (InAffectedLayers(other)) UpdateAffectedColliders(&other, false);
}

void EffectArea::TriggerExit(Collider& other) {
    if (InAffectedLayers(other)) UpdateAffectedColliders(&other, true);
}

std::vector<Collider*> EffectArea::CheckTrigger(Collider* sensorCollider) {
    const Vector3 position = transform()->position();
    const int mask = AffectedLayers.value;
    if (auto* sphere = dynamic_cast<SphereCollider*>(sensorCollider))
        return Physics::OverlapSphere(position + sphere->center(), sphere->radius(), mask);
    if (auto* box = dynamic_cast<BoxCollider*>(sensorCollider))
        return Physics::OverlapBox(position + box->center(), box->bounds().extents, transform()->rotation(), mask);
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(sensorCollider)) {
        const int direction = std::clamp(capsule->direction(), 0, 2);
        const Vector3 axis = direction == 0 ? Vector3::right : direction == 1 ? Vector3::up : Vector3::forward;
        // A capsule query takes the centres of the two end spheres, not the tips. Height 2 and
        // radius 0.5 give an offset of 1 - 0.5 = 0.5 either way along the axis.
        const Vector3 offset = axis * (capsule->height() / 2.0f) - axis * capsule->radius();
        const Vector3 centre = position + capsule->center();
        if (DebugLog)
            Debug::Log("EffectArea " + gameObject()->name + ": capsule query from " + (centre + offset).ToString() +
                       " to " + (centre - offset).ToString());
        return Physics::OverlapCapsule(centre + offset, centre - offset, capsule->radius(), mask);
    }
    // Without a collider, or with one of another shape, a sphere of radius 1 at the object's
    // position stands in.
    return Physics::OverlapSphere(position, 1.0f, mask);
}

void EffectArea::SetIgnorable(const std::vector<Collider*>& colliders) {
    // Replaces the earlier ignore list; colliders already recorded as inside are not removed by
    // it.
    ignoreColliders.assign(colliders.begin(), colliders.end());
}

void EffectArea::UpdateAffectedColliders(Collider* collider, bool remove) {
    if (!collider) return;
    auto found = std::find_if(affectedColliders.begin(), affectedColliders.end(),
                              [&](const Ref<Collider>& c) { return c.get() == collider; });
    if (remove) {
        if (found != affectedColliders.end()) affectedColliders.erase(found);
        return;
    }
    const bool ignored = std::any_of(ignoreColliders.begin(), ignoreColliders.end(),
                                     [&](const Ref<Collider>& c) { return c.get() == collider; });
    // A collider is listed at most once, which is why removal can stop at the first match.
    if (!ignored && found == affectedColliders.end()) affectedColliders.emplace_back(collider);
}

void EffectArea::UpdateAffectedColliders(const std::vector<Collider*>& colliders, bool remove) {
    for (Collider* collider : colliders) UpdateAffectedColliders(collider, remove);
}

} // namespace game
