#include "character/sensors/fast_spawn_area.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// A reset engine has never seen the player in an area.
const ResetHook forgetPlayer([] { FastSpawnArea::lastTimeTriggerStay = 0.0f; });
} // namespace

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
