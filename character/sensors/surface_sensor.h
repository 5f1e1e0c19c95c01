#pragma once
// A water sensor that also casts a ray straight down for the ground and water heights below.
#include <array>
#include <vector>

#include "character/sensors/water_sensor.h"

namespace game {

class SurfaceSensor : public WaterSensor {
    COMPONENT(SurfaceSensor)
public:
    static constexpr int MaxHits = 10;

    // editor values
    bool PSS_DebugLog = false;
    int SurfaceLayerMask = ~0;
    Vector3 TransformPositionOffset;
    float CheckingRayLenght = 3.0f;

    // run-time state
    std::vector<RaycastHit> surfaceRaycastHits;
    std::array<RaycastHit, MaxHits> currentHits;
    float groundHeight = defaultSurfaceHeight;

    bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void set_AboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }
    float CurrGroundSurfaceHeight() const { return groundHeight; }
    const SurfaceStatePack& CurrSurfaceStatePack() const { return currSurfaceStatePack; }

    void CheckSurface() override;
};

} // namespace game
