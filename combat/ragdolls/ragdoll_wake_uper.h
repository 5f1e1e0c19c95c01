/*
 * Holds the links, timing and stored pose of one get-up. Init fills the links, and without them
 * the other calls find little to act on. The status then drives the change of state through
 * SetRagdollWakeUpStatus, TryWakeup and OnHealthChange, and DeInitRagdoll closes the cycle.
 */
#pragma once
// Gets a knocked-down ragdoll copy back up: once the body lies still it blends from the
// ragdoll pose into the get-up animation and hands control back to the person it replaced.
#include <vector>

#include "character/damage/damage_types.h"
#include "character/damage/defence.h"
#include "combat/ragdolls/ragdoll_state.h"
#include "core/game.h"

namespace game {

class HitEntity;
class Human;
class HumanoidStatusNPC;
class RagdollStatus;
class RagdollDrowning;

class RagdollWakeUper : public Behaviour {
    COMPONENT(RagdollWakeUper)
public:
    // The world pose of one bone, written by Init and again when the get-up starts, then read by
    // Blend.
    struct BodyPart {
        // The member has the same name as its type, so the type needs its namespace.
        Ref<platform::Transform> Transform;
        Vector3 StoredPosition;
        Quaternion StoredRotation;
    };

    static constexpr float getUpTransTime = 0.05f;
    static constexpr float ForceWakeupTime = 10.0f;
    static constexpr float PushRigidbodiesRadius = 10.0f;
    static constexpr float PushForce = 500.0f;
    static constexpr float PeriodicDamage = 10.0f;
    static constexpr float ResistTimeout = 3.0f;
    static inline int BigDynamicLayerNumber = -1;

    // editor values
    float BlendTime = 0.5f;
    // All bits are set, so the ground ray meets every layer unless the editor narrows it.
    int RayLayerMask = ~0;
    Ref<Animator> WakeUpAnimController;
    float WakeUpFromChestAnimLength = 1.0f;
    float WakeUpFromBackAnimationLength = 1.0f;

    // run-time state
    RagdollState CurrentState = RagdollState::Ragdolled;
    float rdEndTime = -100.0f;
    Vector3 rdHipPosition, rdHeadPosition, rdFeetPosition;
    std::vector<BodyPart> bodyParts;
    Ref<Animator> anim;
    Ref<platform::Transform> rootTransform;
    Ref<GameObject> mainObject;
    Ref<HitEntity> mainHitEntity;
    Ref<Human> mainHuman;
    Ref<HumanoidStatusNPC> humanoidNPC;
    // The length of the chosen get-up clip, used as the wait between the end of the blend and the
    // hand-over.
    float currentReplaceTime = 0.0f;
    Ref<RagdollStatus> rdStatus;
    float ragDollDestroyTime = 0.0f;
    // Set when the body goes down and again when the get-up begins; TryWakeup counts its 10
    // seconds from here.
    float knockdownTime = 0.0f;
    float resistTime = 0.0f;

    // lifecycle
    void Awake() override;
    void LateUpdate() override;

    HitEntity* OriginHitEntity() const { return mainHitEntity.get(); }
    void Init(GameObject* rootObject, float maxHp, float currentHp, const Defence& newDefence, Faction newFaction);
    void SetRagdollWakeUpStatus(bool wakeUp);
    void TryWakeup();
    void OnHealthChange(float amount);
    void Drowning(float waterDepth);
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
    bool IsPlayer() const;
    void SetupRagdollMark(GameObject* objectForAttaching);

private:
    void Blend();
    Routine DeInitAfter(float seconds);
    Ref<RagdollDrowning> drowningOnHips_;
};

} // namespace game
