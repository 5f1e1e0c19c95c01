/*
 * Hands a hit on one body part over to the entity linked in RerouteEntity, together with its
 * owner, position and direction.
 */
#include "combat/ragdolls/body_part_damage_reciever.h"

namespace game {

void BodyPartDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                                   const Vector3& hitVector, float defenceReduction) {
    HitEntity* target = RerouteEntity.get();
    // A link back to this same part would make OnHit call itself without end.
    if (!target || target == this) return;
    const float scaled = damageType == DamageType::MeleeHit ? damage : damage * DamageCounter;
    target->OnHit(damageType, owner, scaled, hitPos, hitVector, defenceReduction);
}

} // namespace game
