/*
 * Refreshes the water height every fixed step but judges drowning only in the slower SlowUpdate,
 * which Awake schedules. Until Init supplies an entity, SlowUpdate does nothing.
 */
#include "character/sensors/character_water_sensor.h"

#include "character/damage/hit_entity.h"

namespace game {

// The timer and the watched entity are not copied: the timer's callback holds this, so a copy
// needs its own from Awake.
CharacterWaterSensor::CharacterWaterSensor(const CharacterWaterSensor& other)
    : WaterSensor(other),
      CWS_DebugLog(other.CWS_DebugLog),
      WaterEffect(other.WaterEffect),
      DepthForDrowning(other.DepthForDrowning),
      DrowningDamageMult(other.DrowningDamageMult) {}

void CharacterWaterSensor::Awake() {
    WaterSensor::Awake();
    if (ParticleSystem* effect = WaterEffect.get()) effect->emission.enabled = false;
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, slowUpdateTime);
}

void CharacterWaterSensor::FixedUpdate() {
    CheckSurface();
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterWaterSensor::Init(HitEntity* hitEntity) {
    CheckSurface();
    currentHitEntity = hitEntity;
}

void CharacterWaterSensor::SlowUpdate() {
    HitEntity* entity = currentHitEntity.get();
    if (!entity) return;
    const float height = entity->transform()->position().y;
    // With the surface at 10 and a depth of 1.6, drowning starts at height 8.4, while the effect
    // below already shows from 9.8 down.
    if (height + DepthForDrowning <= waterHeight) {
        if (CWS_DebugLog) Debug::Log("CharacterWaterSensor: " + entity->gameObject()->name + " is drowning");
        entity->Drowning(waterHeight - DepthForDrowning, 1.0f);
    } else {
        entity->IsInWater = false;
    }
    if (ParticleSystem* effect = WaterEffect.get()) {
        effect->emission.enabled = height + 0.2f <= waterHeight;
    }
}

} // namespace game
