/*
 * Reduces a hit by the target's defence, records it, takes the rest from health and notifies
 * listeners. OnHit hands over to ApplyHit, which calls the virtual OnDie once health is used up;
 * BaseDie then sets Dead and informs the registry. While Dead is set, further hits and deaths are
 * ignored, until Initialization or Resurrect clears it and registers the entity again.
 */
#include "character/damage/hit_entity.h"

#include <algorithm>
#include <cmath>

#include "combat/effects/blood_hit_effect.h"
#include "combat/effects/sparks_hit_effect.h"
#include "combat/registry/entity_manager.h"

namespace game {

HitEntity::HitEntity() {
    Health.Name = "Health";
    Health.Max = 100.0f;
    Health.RegenPerSecond = 0.0f;
}

// A copy (a template's instance) takes the editor values and the state, never the listeners
// of the original.
HitEntity::HitEntity(const HitEntity& other)
    : Behaviour(other),
      Faction(other.Faction),
      MainCollider(other.MainCollider),
      HitEffect(other.HitEffect),
      Immortal(other.Immortal),
      LastHitVector(other.LastHitVector),
      LastDamage(other.LastDamage),
      LastHitOwner(other.LastHitOwner),
      LastDamageType(other.LastDamageType),
      IsInWater(other.IsInWater),
      Health(other.Health),
      Dead(other.Dead),
      KilledByAbillity(other.KilledByAbillity),
      Defence(other.Defence),
      ExperienceForAKill(other.ExperienceForAKill),
      NpcShootVectorOffset(other.NpcShootVectorOffset),
      IsDebug(other.IsDebug) {}

void HitEntity::Awake() { Defence.Init(10); }

Vector3 HitEntity::NPCShootVectorOffset() const {
    Transform* t = transform();
    return t->right() * NpcShootVectorOffset.x + t->up() * NpcShootVectorOffset.y +
           t->forward() * NpcShootVectorOffset.z;
}

void HitEntity::Initialization(bool setUpHealth) {
    Dead = false;
    // Listeners of an earlier life would otherwise fire again, so subscribe to DiedEvent after
    // this call. The other events keep their listeners.
    DiedEvent.Clear();
    if (setUpHealth) Health.Setup();
    EntityManager::Instance().Register(this);
    LastDamageType = DamageType::Instant;
}

void HitEntity::Drowning(float, float) {}

// Unlike Initialization, this keeps the died listeners and does nothing to a living entity. Health
// and the flag are restored before the event, so its listeners see the entity alive.
void HitEntity::Resurrect() {
    if (!Dead) return;
    Health.Setup();
    Dead = false;
    EntityManager::Instance().Register(this);
    ResurrectedEvent.Invoke();
}

void HitEntity::Die() { Die(nullptr); }

void HitEntity::Die(HitEntity* lastHitOwner) {
    // With 30 health left this sends a hit of 60 through the virtual OnHit, so a subclass's own
    // steps run for it too.
    OnHit(DamageType::Instant, lastHitOwner, 2.0f * Health.Current, Vector3::zero, Vector3::zero, 0.0f);
}

void HitEntity::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                      const Vector3& hitVector, float defenceReduction) {
    ApplyHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HitEntity::ApplyHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                         const Vector3& hitVector, float defenceReduction) {
    if (Dead) return;
    if (!std::isfinite(damage) || !std::isfinite(defenceReduction)) {
        Debug::LogWarning("HitEntity " + gameObject()->name + ": a hit whose damage is not a finite number was ignored");
        return;
    }
    // The absorbed fraction, lowered by armour piercing (never below 0). A summed defence
    // (a combo's boost on top of the own one) may pass 1: the hit then turns into healing.
    const float multiplier = std::max(Defence.GetValue(damageType) - defenceReduction, 0.0f);
    // Defence 0.5 less a reduction of 0.2 leaves 0.3, so 40 damage becomes 28. Defence 1.2 without
    // reduction gives -8, which adds 8 health.
    const float effective = damage - multiplier * damage;

    // Stored before any event or death, because death handling reads the attacker and damage type
    // from here, as PlayerDieManager does to choose the resurrection place. Immortal entities
    // record the hit too.
    LastHitVector = hitVector;
    LastHitOwner = owner;
    LastDamage = effective;
    LastDamageType = damageType;

    if (!Immortal) {
        Health.Change(-effective);
        OnHitEvent.Invoke(owner);
        // Death comes before DamageEvent, so on a killing blow the listeners of that event run
        // after those of DiedEvent.
        if (Health.Current <= 0.0f) OnDie();
        DamageEvent.Invoke(effective, owner);
    }
    // Runs for immortal entities and after a killing blow as well.
    SpecifficEffect(hitPos);
}

void HitEntity::SpecifficEffect(const Vector3& hitPos) {
    switch (HitEffect) {
        case HitEffectType::Blood:
            if (BloodHitEffect* effect = BloodHitEffect::Instance()) effect->Emit(hitPos);
            break;
        case HitEffectType::Sparks:
            if (SparksHitEffect* effect = SparksHitEffect::Instance()) effect->Emit(hitPos);
            break;
    }
}

bool HitEntity::OnHealthPickUp(float hp) {
    // A dead entity is not healed by a pick-up, and one at full health is left untouched.
    if (!Dead && Health.Current < Health.Max && std::isfinite(hp)) Health.Change(hp);
    return false;
}

void HitEntity::OnDieEventCaller() { OnDie(); }

void HitEntity::OnDie() { BaseDie(); }

void HitEntity::BaseDie() {
    if (Dead) return;
    // Set before the calls below, so a death triggered again from inside them returns at once and
    // the event fires once per life.
    Dead = true;
    EntityManager::Instance().OnDeath(this);
    DiedEvent.Invoke();
}

} // namespace game
