#pragma once
// A trigger that counts the water volumes it is in and keeps the last surface height.
#include "character/sensors/surface_state_pack.h"
#include "core/game.h"

namespace game {

class WaterSensor : public Behaviour {
    COMPONENT(WaterSensor)
public:
    static constexpr float defaultSurfaceHeight = -1000.0f;
    static inline int WaterLayerNumber = -1;

    // editor values
    bool DebugLog = false;
    Ref<Collider> sensorCollider;

    // run-time state
    float waterHeight = defaultSurfaceHeight;
    SurfaceStatePack currSurfaceStatePack;
    int waterTriggersCount = 0;
    Ref<Collider> lastEnteredTrigger;
    bool gameIsStarted = false;

    bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
    bool InWater() const { return currSurfaceStatePack.InWater; }
    float CurrWaterSurfaceHeight() const { return waterHeight; }

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    virtual void Init();
    virtual void Reset();
    virtual void CheckSurface();
    void CheckWaterTriggers() {}
};

} // namespace game
