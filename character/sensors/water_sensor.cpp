/*
 * Counts the water triggers the object is inside and derives the InWater flag from that count at
 * each physics step. The enter and exit callbacks keep the count, the last entered trigger and the
 * water height. CheckSurface is virtual, so a derived sensor replaces the check that FixedUpdate
 * and Init run.
 */
#include "character/sensors/water_sensor.h"

#include <algorithm>

#include "core/scenes/game_manager.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] { WaterSensor::WaterLayerNumber = -1; });
} // namespace

void WaterSensor::Awake() {
    if (WaterLayerNumber < 0) WaterLayerNumber = LayerMask::NameToLayer("Water");
    if (!sensorCollider) sensorCollider = GetComponent<Collider>();
}

void WaterSensor::Start() { gameIsStarted = true; }

void WaterSensor::OnEnable() {
    if (DebugLog && GameManager::ShowDebugs) Debug::Log("Сенсор воды проснулся.");
}

void WaterSensor::FixedUpdate() { CheckSurface(); }

void WaterSensor::OnTriggerEnter(Collider& other) {
    // A repeated report of the last entered trigger is ignored, so that it does not raise the
    // count twice.
    if (other.gameObject()->layer != WaterLayerNumber || lastEnteredTrigger.get() == &other) return;
    waterHeight = other.transform()->position().y;
    lastEnteredTrigger = &other;
    ++waterTriggersCount;
    if (DebugLog) Debug::Log("Вошел в триггер: " + std::to_string(waterTriggersCount) + " " + other.gameObject()->name);
}

void WaterSensor::OnTriggerExit(Collider& other) {
    if (other.gameObject()->layer != WaterLayerNumber) return;
    if (lastEnteredTrigger.get() == &other) lastEnteredTrigger = nullptr;
    // The count stops at zero, because an exit can arrive after Reset has already dropped the
    // matching entry.
    waterTriggersCount = std::max(waterTriggersCount - 1, 0);
    if (DebugLog && GameManager::ShowDebugs)
        Debug::Log("Вышел из триггера: " + std::to_string(waterTriggersCount));
}

void WaterSensor::Init() { CheckSurface(); }

void WaterSensor::Reset() {
    waterTriggersCount = 0;
    lastEnteredTrigger = nullptr;
    currSurfaceStatePack.SetTypePack(false, false, false);
    waterHeight = defaultSurfaceHeight;
}

void WaterSensor::CheckSurface() { currSurfaceStatePack.InWater = waterTriggersCount > 0; }

} // namespace game
