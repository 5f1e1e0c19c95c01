#pragma once
// A growing area that hits every entity inside it with DamagePerTic once every TicPeriod
// seconds, on the area's own cadence. A body part stands for the entity it belongs to, so an
// entity is listed once whatever the number of its parts inside.
#include <vector>

#include "character/damage/damage_types.h"
#include "combat/effects/effect_growing_area.h"

namespace game {

class DamageOverTimeArea : public EffectGrowingArea {
    COMPONENT(DamageOverTimeArea)
public:
    // editor values
    bool DebugLog_DoTArea = false;
    float TicPeriod = 1.0f;
    float DamagePerTic = 100.0f;
    game::DamageType DamageType = game::DamageType::Instant;

    // run-time state
    std::vector<Ref<HitEntity>> affectedHitEntities;
    std::vector<Ref<HitEntity>> ignoreHitEntities;
    float lastTicTime = 0.0f;

    void FixedUpdate() override;
    using EffectArea::Activate;
    void Activate() override;
    void Deactivate() override;
    void StartEffect() override {}
    void TriggerEnter(Collider& other) override;
    void TriggerExit(Collider& other) override;

    void SetIgnorable(const std::vector<HitEntity*>& entities);
    using EffectArea::SetIgnorable;
    void HitThemAll();
    void UpdateAffectedHitEntities();
    void UpdateAffectedHitEntities(HitEntity* entity, bool remove);
    void UpdateAffectedHitEntities(const std::vector<HitEntity*>& entities, bool remove);
};

} // namespace game
