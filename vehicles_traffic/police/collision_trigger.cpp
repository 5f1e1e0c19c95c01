/*
 * Passes every trigger-stay callback on to the autopilot above it, searching the parents again
 * each Update while none is held.
 */
#include "vehicles_traffic/police/collision_trigger.h"

namespace game {

void CollisionTrigger::Awake() { autopilot = GetComponentInParent<Autopilot>(); }

void CollisionTrigger::Update() {
    if (!autopilot) autopilot = GetComponentInParent<Autopilot>();
}

void CollisionTrigger::OnTriggerStay(Collider& other) {
    if (Autopilot* pilot = autopilot.get()) pilot->OnSensorStay(other, SensorType);
}

} // namespace game
