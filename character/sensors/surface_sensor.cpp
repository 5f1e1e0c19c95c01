/*
 * Casts one ray straight down from an offset point above or around the sensor and turns the hits
 * into the highest ground and water heights plus the state flags. InWater comes from the trigger
 * count kept by the base class, whose physics step also runs this check.
 */
#include "character/sensors/surface_sensor.h"

#include <algorithm>

namespace game {

void SurfaceSensor::CheckSurface() {
    currSurfaceStatePack.InWater = waterTriggersCount > 0;
    const Vector3 origin = transform()->position() + TransformPositionOffset;
    const int count = Physics::RaycastNonAlloc(origin, Vector3::down, std::span<RaycastHit>(currentHits),
                                               CheckingRayLenght, SurfaceLayerMask);
    surfaceRaycastHits.assign(currentHits.begin(), currentHits.begin() + count);

    currSurfaceStatePack.AboveGround = false;
    currSurfaceStatePack.AboveWater = false;
    bool firstWater = true;
    bool firstGround = true;
    for (const RaycastHit& hit : surfaceRaycastHits) {
        Collider* collider = hit.collider.get();
        if (!collider) continue;
        const float height = hit.point.y;
        if (collider->gameObject()->layer == WaterLayerNumber) {
            if (!currSurfaceStatePack.InWater) {
                // The first water hit replaces the height left by the last check and later hits
                // can only raise it, so hits at 2 and 5 give 5 in either order. In water, the
                // height stored on trigger entry stands.
                waterHeight = firstWater ? height : std::max(waterHeight, height);
                firstWater = false;
            }
            currSurfaceStatePack.AboveWater = true;
        } else {
            groundHeight = firstGround ? height : std::max(groundHeight, height);
            firstGround = false;
            currSurfaceStatePack.AboveGround = true;
        }
    }
    if (currSurfaceStatePack.InWater) currSurfaceStatePack.AboveWater = false;
    if (PSS_DebugLog)
        Debug::Log("SurfaceSensor " + gameObject()->name + ": ground " + std::to_string(groundHeight) + ", water " +
                   std::to_string(waterHeight));
}

} // namespace game
