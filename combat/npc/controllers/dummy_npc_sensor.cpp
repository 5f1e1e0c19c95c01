/*
 * Solid colliders refill a one-second countdown, never adding to it, and Update runs it down.
 */
#include "combat/npc/controllers/dummy_npc_sensor.h"

namespace game {

void DummyNPCSensor::OnTriggerStay(Collider& other) {
    if (other.isTrigger()) return;
    counter = 1.0f;
}

void DummyNPCSensor::Update() {
    if (counter > 0.0f) counter -= Time::deltaTime;
}

} // namespace game
