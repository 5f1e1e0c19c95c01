/*
 * Sums the damage of hits and logs it for each time window, the first starting with the first hit.
 */
#include "combat/weapons/dps_meter.h"

#include "core/utils/invariant_text.h"

namespace game {

void DPSMeter::OnHit(DamageType, HitEntity*, float damage, const Vector3&, const Vector3&, float) {
    curDmg += damage;
    TimerStarted = true;
}

void DPSMeter::FixedUpdate() {
    if (!TimerStarted) return;
    if (timer >= time) {
        // 250 damage in 10 s logs 25; a zero window logs 0 instead of dividing.
        const float dps = time > 0.0f ? curDmg / time : 0.0f;
        Debug::Log("Total damage: " + InvariantText(curDmg) + " DPS: " + InvariantText(dps));
        curDmg = 0.0f;
        timer = 0.0f;
    } else {
        timer += Time::fixedDeltaTime;
    }
}

} // namespace game
