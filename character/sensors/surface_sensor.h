#pragma once
// What a character stands over and touches: water triggers entered, the water and ground
// heights under the body. Here: the least of it the hero's movement reads.
#include "core/game.h"

namespace game {

struct SurfaceStatePack {
    bool AboveGround = false;
    bool AboveWater = false;
    bool InWater = false;
    void SetTypePack(bool aboveGround, bool aboveWater, bool inWater) {
        AboveGround = aboveGround;
        AboveWater = aboveWater;
        InWater = inWater;
    }
};

class WaterSensor : public Behaviour {
    COMPONENT(WaterSensor)
public:
    static constexpr float defaultSurfaceHeight = -1000.0f;
    static inline int WaterLayerNumber = -1;

    bool DebugLog = false;
    Ref<Collider> sensorCollider;
    float waterHeight = defaultSurfaceHeight;
    SurfaceStatePack currSurfaceStatePack;
    int waterTriggersCount = 0;
    Ref<Collider> lastEnteredTrigger;

    bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
    bool InWater() const { return currSurfaceStatePack.InWater; }
    float CurrWaterSurfaceHeight() const { return waterHeight; }

    virtual void Init() { CheckSurface(); }
    virtual void Reset();
    virtual void CheckSurface();

    void Awake() override;
    void FixedUpdate() override { CheckSurface(); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

class SurfaceSensor : public WaterSensor {
    COMPONENT(SurfaceSensor)
public:
    LayerMask SurfaceLayerMask = LayerMask(~0);
    Vector3 TransformPositionOffset;
    float CheckingRayLenght = 3.0f;
    float groundHeight = defaultSurfaceHeight;

    bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void set_AboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }
    float CurrGroundSurfaceHeight() const { return groundHeight; }
    const SurfaceStatePack& CurrSurfaceStatePack() const { return currSurfaceStatePack; }

    void CheckSurface() override;
};

} // namespace game
