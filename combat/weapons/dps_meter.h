#pragma once
// A training target for tuning weapons: it takes no damage and logs the damage it received
// and the damage per second of each window of `time` seconds.
#include "character/damage/hit_entity.h"

namespace game {

class DPSMeter : public HitEntity {
    COMPONENT(DPSMeter)
public:
    float time = 10.0f;
    float curDmg = 0.0f;
    float timer = 0.0f;
    bool TimerStarted = false;

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void FixedUpdate() override;
};

} // namespace game
