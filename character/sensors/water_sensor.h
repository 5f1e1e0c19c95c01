#pragma once
#include "core/game.h"

namespace game {

// Tells a vehicle or body whether it is in water and how high the surface is.
class WaterSensor : public Behaviour {
    COMPONENT(WaterSensor)
public:
    float CurrWaterSurfaceHeight = 0.0f;
    bool InWater = false;

    // Taken into use, and given back: out of the water.
    void Init() { Reset(); }
    void Reset() {
        InWater = false;
        CurrWaterSurfaceHeight = 0.0f;
    }
};

} // namespace game
