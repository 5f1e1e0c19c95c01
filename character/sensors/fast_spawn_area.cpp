#include "character/sensors/fast_spawn_area.h"

namespace game {

bool FastSpawnArea::PlayerInArea() {
    if (lastTimeTriggerStay == 0.0f) return false;
    return Time::time - lastTimeTriggerStay < 1.0f;
}

void FastSpawnArea::OnTriggerStay(Collider& other) {
    if (DebugLog) Debug::Log(other.gameObject()->name);
    if (!other.CompareTag("Player")) return;
    if (DebugLog) Debug::Log("Игрок в зоне.");
    lastTimeTriggerStay = Time::time;
}

} // namespace game
