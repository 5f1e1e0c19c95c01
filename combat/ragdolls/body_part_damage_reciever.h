#pragma once
// A body-part collider of a living model: its hits go to the entity of the whole body.
#include "character/damage/hit_entity.h"

namespace game {

class BodyPartDamageReciever : public HitEntity {
    COMPONENT(BodyPartDamageReciever)
public:
    Ref<HitEntity> RerouteEntity;
    float DamageCounter = 1.0f;

    // Melee hits pass on unscaled; every other kind is scaled by DamageCounter.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
};

} // namespace game
