#pragma once
// The fighting controller of a person NPC. It keeps three lists of possible targets (who hit
// or alarmed it, what its sight trigger saw, lower-priority drivers and vehicles); every
// 0.5 s it picks the nearest valid target and fights it, flees from it, goes where it was
// last seen or searches nearby, and once the search has lasted 3 s hands the NPC back to its
// quiet controller. Each frame it asks its weapon holder what the attack input may do, moves
// along its navigation path (or away from the target when fleeing) around what its three
// side sensors report, and hands the result to its animation controller.
//
// Bad input never stops it: a target that is destroyed, returned to the pool or dead is
// dropped at the next choice and never shot at; an NPC off the navigation mesh fights where
// it stands (logged once); one without weapons never attacks.
#include <vector>

#include "camera_input/input/input_filter.h"
#include "character/damage/hit_entity.h"
#include "character/people/attack_state.h"
#include "combat/npc/action_type.h"
#include "combat/npc/base_controller_npc.h"
#include "combat/npc/controllers/smart_humanoid_animation_controller.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class BaseStatusNPC;
class SmartHumanoidWeaponController;

class SmartHumanoidController : public BaseControllerNPC {
    COMPONENT(SmartHumanoidController)
public:
    enum class ActionState { None = 0, Waypoints = 1, Enemy = 2, RunOut = 3 };
    enum class HumanoidSensorType { Front = 0, Right = 1, Left = 2 };

    static constexpr float TargetHeightOffset = 1.4f;
    static constexpr float LerpMult = 2.0f;
    static constexpr float RunOutSpeedCounter = 2.5f;
    static constexpr float TargetCornersError = 1.0f;
    static constexpr float AimDelay = 2.0f;
    static constexpr float StrafeTime = 1.0f;
    static constexpr float BackToTargetSearchingTime = 0.5f;
    static constexpr float BackToDummyTime = 3.0f;
    static constexpr float EvadeTime = 1.0f;
    static constexpr float RunOutEvadeTime = 5.0f;
    static constexpr float AirAttackDistanceCounter = 2.0f;
    static constexpr float SlowUpdatePeriod = 0.5f;
    static constexpr float FlyingCheckHigh = 1.0f;

    // editor values
    bool DebugLog = false;
    ActionType NPCActionType = ActionType::Neutral;   // from the NPC's links at Init
    float WalkSpeed = 0.5f;
    float RunSpeed = 1.0f;
    float SprintDurationTime = 2.0f;                   // from the NPC's links at Init
    float RangeAttackDistance = 15.0f;                 // from the NPC's guns at Init
    float MeleeWeaponDistance = 2.0f;
    float MeleeAttackDistance = 3.4f;
    bool IsFCKingManiac = false;                       // attack every non-friendly target
    bool VehiclesAsTargets = false;
    Ref<SmartHumanoidAnimationController> AnimationController;
    Ref<SmartHumanoidWeaponController> WeaponController;
    Ref<Collider> AutoAimTrigger;
    Ref<NavMeshAgent> NavAgent;

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // the frame step: attack state, movement, animation
    void Update() override;

    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;

    // ---- targets ----
    // Takes the entity as its own target (who hit or alarmed it) and as a primary target.
    void AddPersonalTarget(HitEntity* newTarget);
    void AggroOnHitEvent(HitEntity* disturber) { AddPersonalTarget(disturber); }
    // Takes the entity as a target (primary unless toSecondary); never a friend, never itself.
    void AddTarget(HitEntity* newTarget, bool toSecondary);
    // Drops the entity from the sight lists; the hero leaving the sight trigger stays, and a
    // fleeing NPC keeps what it flees from.
    void RemoveTarget(HitEntity* target, bool fromSighnLine);
    // Arms the return to the quiet controller once the target is lost.
    void InitBackToDummyLogic();
    void ResetSearchTimer(HitEntity* disturber);
    // The nearest valid target of the three lists and its squared range (+infinity without).
    HitEntity* FindNearesEnemyTarget(float& range);

    // ---- sensors ----
    void UpdateSensorInfo(HumanoidSensorType sensor);
    void DropSensorStatus();

    // ---- navigation ----
    float FollowDistance() const { return attackDistance - 2.0f; }
    // False off the navigation mesh; otherwise whether a path to `p` was found (into `path`).
    bool CalculatePathToPoint(const Vector3& p);
    void SetNavMeshPath(const NavMeshPath& newPath);
    float RangeToPoint(const Vector3& p) const;
    // Where a ray straight down from `p` meets the hero's obstacle layers; the origin without.
    static Vector3 ProjectionOnGround(const Vector3& p, float maxDistance);
    // Whether nothing solid lies between the NPC's and the target's aim points.
    bool TargetInSightLine(HitEntity* target) const;
    // Melee up close, the gun between MeleeWeaponDistance and RangeAttackDistance.
    void SwitchOnComfortWeapon(float range);

    // ---- read by tests and the animation ----
    const std::vector<Ref<HitEntity>>& PersonalTargets() const { return personalTargets; }
    const std::vector<Ref<HitEntity>>& TargetsInSight() const { return targetInSightSensor; }
    const std::vector<Ref<HitEntity>>& SecondaryTargetsInSight() const { return secondaryTargetInSightSensor; }
    ActionState CurrentActionState() const { return currentActionState; }
    HitEntity* EnemyTarget() const { return enemyTarget.get(); }
    bool AttackEnemy() const { return attackEnemy; }
    bool MoveToDestination() const { return moveToDestination; }
    float MoveSpeed() const { return moveSpeed; }
    float AttackDistance() const { return attackDistance; }
    bool BackToDummyArmed() const { return changeOnDummy; }
    float BackToTargetSearchingTimer() const { return BackToTargetSearching; }
    const Vector3& EnemyTargetPosition() const { return enemyTargetPosition; }
    const AttackState& CurrentAttackState() const { return currentAttackState; }
    const SmartHumanoidAnimationController::Input& LastInput() const { return input; }
    bool FrontBlocked() const { return frontBlocked; }
    // One decision now, as the 0.5 s slow update makes it.
    void SlowUpdate();

private:
    bool PassesPersonalFilter(HitEntity* target) const;
    bool PassesSightFilter(HitEntity* target) const;
    bool IsValidSelf(HitEntity* target) const;
    void RemoveFromAllLists(HitEntity* target);
    void UpdateEnemyState(float range);
    void RunAwayFromTarget(HitEntity* target);
    void SearchNearby();
    void AttackUpdate();
    void DropGunOnDeath();
    void Unsubscribe();
    Vector3 SmoothedDirection(const Vector3& direction);
    Vector3 CalculateMoveVectorWithObstaclesAvoid(Vector3 move, bool resetEvade, float evadeTime);
    float DistanceToTargetBounds(HitEntity* target) const;
    void StopAgent();
    void LogOffMesh();

    std::vector<Ref<HitEntity>> personalTargets;
    std::vector<Ref<HitEntity>> targetInSightSensor;
    std::vector<Ref<HitEntity>> secondaryTargetInSightSensor;
    std::vector<Ref<HitEntity>> personalTargetsToAttack;
    std::vector<Ref<HitEntity>> targetsToAttack;
    std::vector<Ref<HitEntity>> secondaryTargetsToAttack;

    Ref<BaseStatusNPC> currentStatus;
    Ref<Transform> rootTransform;
    ActionState currentActionState = ActionState::None;
    bool attackEnemy = false;
    bool moveToDestination = false;
    Ref<HitEntity> enemyTarget;
    float rangeToNearestTarget = 0.0f;
    Vector3 enemyTargetPosition;
    InputFilter velocityFilter{10, 1.0f};
    float moveSpeed = 1.0f;
    float smoothedSpeed = 0.0f;
    SmartHumanoidAnimationController::Input input;
    float startRunTime = 0.0f;
    float attackDistance = 3.4f;
    bool previousAim = false;
    float lastAimTime = 0.0f;
    bool smoothAim = false;
    AttackState currentAttackState;
    float strafeTimer = 0.0f;
    float BackToTargetSearching = 0.0f;
    bool changeOnDummy = false;
    float SearchingStartTime = 0.0f;
    bool frontBlocked = false;
    bool rightBlocked = false;
    bool leftBlocked = false;
    Vector3 stashedMoveVector;
    float evadeTimer = 0.0f;
    int bigDynamicLM = 0;
    int smallDynamicLM = 0;
    NavMeshPath path;
    SlowUpdateProc slowUpdateProc;

    EventToken hitToken_ = 0;
    EventToken searchToken_ = 0;
    EventToken diedToken_ = 0;
    Ref<HitEntity> subscribedStatus_;
    bool offMeshLogged_ = false;
};

} // namespace game
