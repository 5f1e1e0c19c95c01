#pragma once
// The damageable entity of a ragdoll copy: it carries the person's health, defence and
// faction while the body lies, takes damage through its bones and checks when the body is
// still enough to get up.
#include <vector>

#include "character/damage/hit_entity.h"

namespace game {

class CharacterWaterSensor;
class RagdollDamageReciever;
class RagdollWakeUper;

class RagdollStatus : public HitEntity {
    COMPONENT(RagdollStatus)
public:
    static inline const char* SourcedBonesNames[] = {"hips", "head", "chest", "upper_arm.L",
                                                    "upper_arm.R", "shin.L", "shin.R"};
    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    static constexpr float BeginCheckWakeUpAbilityTime = 1.0f;
    static constexpr float CheckWakeUpAbilityPeriod = 1.0f;
    static constexpr float HeadDamageMultiplier = 5.0f;
    static constexpr float DefaultDamageMultiplier = 1.0f;
    static constexpr const char* HeadName = "head";
    static constexpr const char* ChestName = "chest";
    static constexpr float ToSpecificBodyForceCounter = 1.5f;

    // editor values and links
    Ref<RagdollWakeUper> wakeUper;
    Ref<GameObject> BoneSource;
    Ref<CharacterWaterSensor> WaterSensor;

    // run-time state
    std::vector<Ref<RagdollDamageReciever>> damageRecievers;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    Ref<GameObject> mainRootObject;
    std::vector<Ref<Rigidbody>> rigidbodies;
    // Where each receiver's bone was at the last still-body check, and when.
    std::vector<Vector3> checkedPositions;
    float checkedAt = 0.0f;

    void Init(float maxHp, float currentHp, const game::Defence& newDefence, GameObject* rootObject,
              game::Faction newFaction);
    // Starts the still-body check (only while the object is active).
    void CheckWakeUpAbility();
    void ApplyForce(Rigidbody* appliedBodyPart, const Vector3& force);
    void DeInit();

    // HitEntity
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override;
    void Drowning(float waterDepth, float drowningDamageCounter) override;

private:
    Routine WakeUpCheck();
    void RememberBonePositions();
    // Every bone is slow, or has stayed where it was at the last check.
    bool LiesStill() const;
};

} // namespace game
