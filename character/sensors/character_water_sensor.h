#pragma once
// The water sensor of an NPC or a ragdoll: it drowns the entity it watches when the body is
// deep enough below the surface, four times a second.
#include <memory>

#include "character/sensors/water_sensor.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class HitEntity;

class CharacterWaterSensor : public WaterSensor {
    COMPONENT(CharacterWaterSensor)
public:
    static constexpr float slowUpdateTime = 0.25f;

    CharacterWaterSensor() = default;
    CharacterWaterSensor(const CharacterWaterSensor& other);

    // editor values
    bool CWS_DebugLog = false;
    Ref<ParticleSystem> WaterEffect;
    float DepthForDrowning = 1.6f;
    int DrowningDamageMult = 1;

    // run-time state
    Ref<HitEntity> currentHitEntity;

    void Awake() override;
    void FixedUpdate() override;
    using WaterSensor::Init;
    void Init(HitEntity* hitEntity);

    // The drowning check (every 0.25 s).
    void SlowUpdate();

private:
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
};

} // namespace game
