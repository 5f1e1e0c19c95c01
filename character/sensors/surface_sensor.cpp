#include "character/sensors/surface_sensor.h"

#include <array>

namespace game {

void WaterSensor::Awake() {
    if (WaterLayerNumber == -1) WaterLayerNumber = LayerMask::NameToLayer("Water");
    if (!sensorCollider) sensorCollider = GetComponent<Collider>();
}

void WaterSensor::Reset() {
    waterTriggersCount = 0;
    lastEnteredTrigger = nullptr;
    currSurfaceStatePack.SetTypePack(false, false, false);
    waterHeight = defaultSurfaceHeight;
}

void WaterSensor::CheckSurface() { currSurfaceStatePack.InWater = waterTriggersCount > 0; }

void WaterSensor::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->layer != WaterLayerNumber || lastEnteredTrigger.get() == &other) return;
    waterHeight = other.transform()->position().y;
    lastEnteredTrigger = &other;
    ++waterTriggersCount;
}

void WaterSensor::OnTriggerExit(Collider& other) {
    if (other.gameObject()->layer != WaterLayerNumber) return;
    if (lastEnteredTrigger.get() == &other) lastEnteredTrigger = nullptr;
    if (waterTriggersCount > 0) --waterTriggersCount;
}

void SurfaceSensor::CheckSurface() {
    currSurfaceStatePack.InWater = waterTriggersCount > 0;
    std::array<RaycastHit, 10> hits{};
    int count = Physics::RaycastNonAlloc(transform()->position() + TransformPositionOffset, Vector3::down, hits,
                                         CheckingRayLenght, SurfaceLayerMask);
    currSurfaceStatePack.AboveGround = false;
    currSurfaceStatePack.AboveWater = false;
    bool firstWater = true;
    bool firstGround = true;
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = hits[static_cast<size_t>(i)];
        if (!hit.collider) continue;
        if (hit.collider->gameObject()->layer == WaterLayerNumber) {
            if (!currSurfaceStatePack.InWater) {
                waterHeight = firstWater ? hit.point.y : std::max(waterHeight, hit.point.y);
                firstWater = false;
            }
            currSurfaceStatePack.AboveWater = true;
        } else {
            groundHeight = firstGround ? hit.point.y : std::max(groundHeight, hit.point.y);
            firstGround = false;
            currSurfaceStatePack.AboveGround = true;
        }
    }
    if (currSurfaceStatePack.InWater) currSurfaceStatePack.AboveWater = false;
}

} // namespace game
