/*
 * Runs a fighting NPC at two rates. The slow update picks a target from three lists (personal
 * enemies, seen, secondary) and leaves its decision in `enemyTarget`, `attackEnemy`,
 * `moveToDestination`, `moveSpeed` and `currentActionState`; Update reads these each frame,
 * attacks through the weapon controller and hands one move to the animation controller. The
 * navigation agent only plans paths, and the body is moved by the animation side. Init must come
 * first, and DeInit clears the per-NPC state because the controller is pooled. A target choice or
 * a given-up search can switch the controller off in mid-update, hence the repeated `isInited_`
 * tests.
 */
#include "combat/npc/controllers/smart_humanoid_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "character/damage/hit_entity.h"
#include "character/factions/factions_manager.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/base_status_npc.h"
#include "combat/npc/npc_links.h"
#include "combat/npc/smart/smart_humanoid_weapon_controller.h"
#include "combat/ragdolls/ragdoll_damage_reciever.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "combat/weapons/ranged_weapon.h"
#include "core/scenes/game_manager.h"
#include "core/world/sector_manager.h"
#include "progression/pickups/pick_up_manager.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Contains(const std::vector<Ref<HitEntity>>& list, const HitEntity* entity) {
    // Compares by object, so a null `entity` matches entries whose object is gone.
    return std::any_of(list.begin(), list.end(), [&](const Ref<HitEntity>& e) { return e.get() == entity; });
}

void Erase(std::vector<Ref<HitEntity>>& list, const HitEntity* entity) {
    // Removes all matches; with a null `entity` that means the entries whose object is gone.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<HitEntity>& e) { return e.get() == entity; }),
               list.end());
}

// Whether the seat's driver status belongs to the hero.
bool DriverIsHero(const DriverStatus* driver) {
    const GameObject* body = driver ? driver->DriverObject.get() : nullptr;
    return body && body->GetComponent<Player>() != nullptr;
}

// A collider whose bounds mean something (they are empty while it is off).
bool ColliderLive(const Collider* collider) {
    // False for null too; callers then measure to the transform's position instead of the bounds.
    return collider && collider->enabled() && collider->gameObject()->activeInHierarchy();
}

int HeroObstaclesMask() {
    PlayerManager* players = PlayerManager::Instance();
    AnimationController* hero = players ? players->AnimationController.get() : nullptr;
    // Without a hero to take the mask from, the default raycast layers are used.
    return hero ? static_cast<int>(hero->ObstaclesLayerMask) : Physics::DefaultRaycastLayers;
}

// The sector manager, or none (a scene without one has every place active).
SectorManager* Sectors() {
    try {
        return SectorManager::Instance();
    } catch (const Failure&) {
        return nullptr;
    }
}

} // namespace

// ---- lifecycle ----

void SmartHumanoidController::Awake() {
    // Bound here, not copied: a pooled copy's slow update calls the copy.
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void SmartHumanoidController::FixedUpdate() {
    if (isInited_) slowUpdateProc.ProceedOnFixedUpdate();
}

void SmartHumanoidController::OnDestroy() { Unsubscribe(); }

void SmartHumanoidController::Unsubscribe() {
    if (HitEntity* status = subscribedStatus_.get()) {
        status->OnHitEvent.Unsubscribe(hitToken_);
        status->OnHitEvent.Unsubscribe(searchToken_);
        status->DiedEvent.Unsubscribe(diedToken_);
    }
    // `subscribedStatus_` is forgotten here, so a further call does nothing.
    subscribedStatus_ = nullptr;
    hitToken_ = searchToken_ = diedToken_ = 0;
}

void SmartHumanoidController::Init(BaseNPC* controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    // Links set in the editor win; the others are looked up on this object once and then kept for
    // later NPCs.
    if (!AnimationController) AnimationController = GetComponent<SmartHumanoidAnimationController>();
    if (!WeaponController) WeaponController = GetComponent<SmartHumanoidWeaponController>();
    if (!NavAgent) NavAgent = GetComponent<NavMeshAgent>();
    transform()->set_localPosition(Vector3::zero);
    transform()->set_localEulerAngles(Vector3::zero);
    offMeshLogged_ = false;
    if (!controlledNPC) {
        Debug::LogWarning("SmartHumanoidController '" + gameObject()->name + "' was given no NPC to drive");
        return;
    }
    // The NPC's own settings, when it has them, replace the temperament and sprint time this
    // controller came with.
    if (SpecificNPCLinks* links = controlledNPC->SpecificNpcLinks.get()) {
        NPCActionType = links->SmartActionType;
        SprintDurationTime = links->SmartSprintTime;
    }
    currentStatus = controlledNPC->StatusNpc.get();
    // A pooled copy serves one NPC after another: the last one's attackers are not this one's.
    personalTargets.clear();
    // Must come before the new subscriptions: one token is kept per event, and overwriting it
    // would leave the old subscription behind for good.
    Unsubscribe();
    if (BaseStatusNPC* status = currentStatus.get()) {
        subscribedStatus_ = status;
        hitToken_ = status->OnHitEvent.Subscribe(this, &SmartHumanoidController::AggroOnHitEvent);
        diedToken_ = status->DiedEvent.Subscribe(this, &SmartHumanoidController::DropGunOnDeath);
    }
    rootTransform = controlledNPC->transform();
    if (SmartHumanoidAnimationController* animation = AnimationController.get()) animation->Init(controlledNPC);
    // The weapon controller has to know its NPC before SwitchOnComfortWeapon asks it to activate a
    // weapon.
    if (SmartHumanoidWeaponController* weapons = WeaponController.get()) weapons->Init(controlledNPC);
    attackDistance = MeleeAttackDistance;
    SwitchOnComfortWeapon(RangeAttackDistance);
    if (Collider* sight = AutoAimTrigger.get()) sight->set_enabled(true);
    if (NavMeshAgent* agent = NavAgent.get()) agent->set_enabled(true);
    // The fire distance comes from the weapons themselves; with several ranged ones the last in
    // the list decides.
    if (SmartHumanoidWeaponController* weapons = WeaponController.get())
        for (const Ref<Weapon>& weapon : weapons->Weapons)
            if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon.get());
                ranged && ranged->Archetype == WeaponArchetype::Ranged)
                RangeAttackDistance = ranged->RangedFireDistanceNPC;
    bigDynamicLM = LayerMask::GetMask("BigDynamic");
    smallDynamicLM = LayerMask::GetMask("SmallDynamic");
    currentActionState = ActionState::None;
    attackEnemy = moveToDestination = false;
    enemyTarget = nullptr;
    smoothedSpeed = 0.0f;
    strafeTimer = 0.0f;
    SearchingStartTime = 0.0f;
    // Clears the smoothing, so the first steps are not bent toward the last NPC's direction.
    velocityFilter.Reset(Vector2::zero);
}

void SmartHumanoidController::DeInit() {
    // Disarms the return to the quiet controller, so the next NPC gets it only after a new
    // InitBackToDummyLogic.
    if (changeOnDummy) {
        if (HitEntity* status = subscribedStatus_.get()) status->OnHitEvent.Unsubscribe(searchToken_);
        searchToken_ = 0;
        BackToTargetSearching = 0.0f;
        changeOnDummy = false;
    }
    Unsubscribe();
    previousAim = false;
    smoothAim = false;
    currentStatus = nullptr;
    rootTransform = nullptr;
    stashedMoveVector = Vector3::zero;
    evadeTimer = 0.0f;
    targetInSightSensor.clear();
    secondaryTargetInSightSensor.clear();
    currentActionState = ActionState::None;
    attackEnemy = moveToDestination = false;
    enemyTarget = nullptr;
    SearchingStartTime = 0.0f;
    if (SmartHumanoidAnimationController* animation = AnimationController.get()) animation->DeInit();
    if (SmartHumanoidWeaponController* weapons = WeaponController.get()) weapons->DeInit();
    if (Collider* sight = AutoAimTrigger.get()) sight->set_enabled(false);
    if (NavMeshAgent* agent = NavAgent.get()) agent->set_enabled(false);
    path.ClearCorners();
    BaseControllerNPC::DeInit();
}

// ---- targets ----

bool SmartHumanoidController::PassesPersonalFilter(HitEntity* target) const {
    const BaseStatusNPC* status = currentStatus.get();
    if (!target || !status) return false;
    // Neutral passes here but not in the sight filter: someone who made himself a personal enemy
    // may be attacked without being hostile by faction.
    return FactionsManager::GetRelationsOrNeutral(status->Faction, target->Faction) != Relations::Friendly;
}

bool SmartHumanoidController::PassesSightFilter(HitEntity* target) const {
    const BaseStatusNPC* status = currentStatus.get();
    if (!target) return false;
    // Without a status the NPC counts as NoneFaction, whereas the personal filter refuses everyone
    // in that case.
    const Faction own = status ? status->Faction : Faction::NoneFaction;
    const Relations relation = FactionsManager::GetRelationsOrNeutral(own, target->Faction);
    return relation == Relations::Hostile || (IsFCKingManiac && relation != Relations::Friendly);
}

bool SmartHumanoidController::IsValidSelf(HitEntity* target) const {
    // Its own status, or anything of its own body.
    if (target == currentStatus.get()) return true;
    const Transform* root = rootTransform.get();
    // Covers parts of its own body that carry a HitEntity of their own, so it does not choose its
    // own limb.
    return root && target->transform()->IsChildOf(root);
}

void SmartHumanoidController::AddPersonalTarget(HitEntity* newTarget) {
    if (!isInited_ || !newTarget || !currentStatus) return;
    if (FactionsManager::GetRelationsOrNeutral(currentStatus->Faction, newTarget->Faction) == Relations::Friendly) return;
    if (!Contains(personalTargets, newTarget)) personalTargets.emplace_back(newTarget);
    // A personal enemy goes into the primary sight list as well. AddTarget checks for duplicates
    // itself, so repeated hits do not make the lists grow.
    AddTarget(newTarget, false);
}

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
    if (!isInited_ || !newTarget) return;
    const Faction own = currentStatus ? currentStatus->Faction : Faction::NoneFaction;
    if (FactionsManager::GetRelationsOrNeutral(own, newTarget->Faction) == Relations::Friendly) return;
    if (IsValidSelf(newTarget)) return;
    auto& list = toSecondary ? secondaryTargetInSightSensor : targetInSightSensor;
    if (!Contains(list, newTarget)) list.emplace_back(newTarget);
}

void SmartHumanoidController::RemoveTarget(HitEntity* target, bool fromSighnLine) {
    if (!isInited_) return;
    // Losing sight of the hero does not drop him: the NPC keeps after him until he is removed for
    // another reason.
    if (fromSighnLine && target && dynamic_cast<Player*>(target)) return;
    // While fleeing, the primary list is kept, so the NPC still has someone to run from after
    // leaving his sight.
    if (currentActionState != ActionState::RunOut) Erase(targetInSightSensor, target);
    Erase(secondaryTargetInSightSensor, target);
}

// Touches the three source lists but not the candidate copies, which is why FindNearesEnemyTarget
// may call it while looping over candidates.
void SmartHumanoidController::RemoveFromAllLists(HitEntity* target) {
    Erase(personalTargets, target);
    Erase(targetInSightSensor, target);
    Erase(secondaryTargetInSightSensor, target);
}

void SmartHumanoidController::InitBackToDummyLogic() {
    // The second test keeps a repeated call from subscribing twice, as there is only one search
    // token.
    if (!isInited_ || changeOnDummy) return;
    if (HitEntity* status = subscribedStatus_.get())
        searchToken_ = status->OnHitEvent.Subscribe(this, &SmartHumanoidController::ResetSearchTimer);
    changeOnDummy = true;
    // The countdown starts full; a hit or a found target refills it, and only once it has run out
    // does SearchNearby begin.
    BackToTargetSearching = BackToTargetSearchingTime;
}

void SmartHumanoidController::ResetSearchTimer(HitEntity*) { BackToTargetSearching = BackToTargetSearchingTime; }

float SmartHumanoidController::DistanceToTargetBounds(HitEntity* target) const {
    const Transform* root = rootTransform.get();
    // Infinity reads as out of reach, so SwitchOnComfortWeapon changes nothing. The result is a
    // plain distance, unlike the squared `range` used elsewhere here.
    if (!root || !target) return Infinity;
    const Vector3 from = root->position();
    Collider* collider = target->MainCollider.get();
    const Vector3 to =
        ColliderLive(collider) ? collider->ClosestPointOnBounds(from) : target->transform()->position();
    return Vector3::Distance(from, to);
}

HitEntity* SmartHumanoidController::FindNearesEnemyTarget(float& range) {
    // On return this holds the squared distance to the chosen target, or infinity if there is
    // none.
    range = Infinity;
    if (personalTargets.empty() && targetInSightSensor.empty() && secondaryTargetInSightSensor.empty()) {
        if (DebugLog) Debug::Log("Вокруг ни души");
        return nullptr;
    }
    PlayerManager* players = PlayerManager::Instance();
    const Transform* root = rootTransform.get();
    HitEntity* winner = nullptr;

    // One phase handles one list: `which` is 0 for personal, 1 for seen and 2 for secondary
    // targets. Candidates are copied out first because the loop below adds to and erases from the
    // source lists, which would break an iteration over them. The result says whether a winner was
    // found.
    auto phase = [&](int which, std::vector<Ref<HitEntity>>& source, std::vector<Ref<HitEntity>>& candidates) {
        candidates.clear();
        for (const Ref<HitEntity>& entry : source)
            if (which == 0 ? PassesPersonalFilter(entry.get()) : (entry && PassesSightFilter(entry.get())))
                candidates.push_back(entry);
        // A missing entry (destroyed) goes from every list.
        for (auto it = source.begin(); it != source.end();) {
            if (!*it) it = source.erase(it);
            else ++it;
        }
        for (const Ref<HitEntity>& entry : candidates) {
            HitEntity* candidate = entry.get();
            if (!candidate) continue;
            if (!candidate->isActiveAndEnabled()) {
                auto* ragdoll = dynamic_cast<RagdollStatus*>(candidate);
                auto* driver = dynamic_cast<DriverStatus*>(candidate);
                const bool isHero = dynamic_cast<Player*>(candidate) != nullptr;
                // The hero's ragdoll is recognised only in the personal phase; in the other two an
                // inactive ragdoll is simply removed.
                const bool heroRagdoll = which == 0 && ragdoll && ragdoll->wakeUper && ragdoll->wakeUper->IsPlayer();
                if (isHero || heroRagdoll || (driver && DriverIsHero(driver))) {
                    // The hero is out of reach in this form: whatever stands for him now.
                    HitEntity* substitute = players ? players->PlayerAsTarget() : nullptr;
                    // The candidates of this phase are already copied, so a substitute is not
                    // weighed in this phase but in a later phase or update. A substitute equal to
                    // the candidate is not added, since the candidate is inactive.
                    if (substitute && substitute != candidate) {
                        if (which == 0) AddPersonalTarget(substitute);
                        else AddTarget(substitute, which == 2);
                    }
                }
                // Getting in or out, the hero keeps his place in the lists.
                if (!(isHero && players && players->IsGettingInOrOut())) RemoveFromAllLists(candidate);
                continue;
            }
            if (candidate->Dead) {
                RemoveFromAllLists(candidate);
                continue;
            }
            if (!root) continue;
            const Vector3 from = root->position();
            Collider* collider = candidate->MainCollider.get();
            const Vector3 at = ColliderLive(collider) ? collider->ClosestPointOnBounds(from)
                                                                          : candidate->transform()->position();
            const float candidateRange = (at - from).sqrMagnitude();
            // Distances are squared, which keeps their order. The finite test shuts out NaN and
            // infinity, and the strict comparison leaves the first of two equally near candidates
            // in place.
            if (std::isfinite(candidateRange) && candidateRange < range) {
                range = candidateRange;
                winner = candidate;
            }
        }
        return winner != nullptr;
    };

    // A later list is looked at only when the earlier one gave no winner, so distance counts only
    // within a list: a personal enemy 50 units away beats a seen one at 3.
    if (!phase(0, personalTargets, personalTargetsToAttack) && !phase(1, targetInSightSensor, targetsToAttack))
        phase(2, secondaryTargetInSightSensor, secondaryTargetsToAttack);

    // An armoured car's driver cannot be hurt: the car is the target.
    if (auto* driver = dynamic_cast<DriverStatus*>(winner); driver && !driver->Vulnerable) {
        // `range` still tells the distance to the driver, even when the vehicle becomes the
        // winner.
        if (DrivableVehicle* vehicle = driver->GetComponentInParent<DrivableVehicle>())
            if (VehicleStatus* status = vehicle->GetVehicleStatus()) winner = status;
    }
    if (DebugLog) Debug::Log(winner ? "Выбрал целью " + winner->gameObject()->name : std::string("Не нашел подходящей цели"));
    return winner;
}

// ---- decisions ----

void SmartHumanoidController::SlowUpdate() {
    if (!isInited_ || !rootTransform) return;
    float range = Infinity;
    HitEntity* target = FindNearesEnemyTarget(range);
    // The choice may have switched the NPC off (a substitute's alarm): nothing more to do.
    if (!isInited_ || !rootTransform) return;
    enemyTarget = target;
    rangeToNearestTarget = range;
    // Each decision starts from standing and not attacking; the branches below raise only what
    // they need.
    attackEnemy = moveToDestination = false;
    if (DebugLog && target) Debug::Log(rootTransform->gameObject()->name + " targets " + target->gameObject()->name);
    if (!target) {
        // Only a controller armed by InitBackToDummyLogic searches and gives up; others simply run
        // down the countdown and stay fighters.
        if (changeOnDummy && BackToTargetSearching <= 0.0f) {
            SearchNearby();
            if (!isInited_) return;   // handed back to the quiet controller
        } else if (BackToTargetSearching > 0.0f) {
            BackToTargetSearching -= Time::fixedDeltaTime;
        }
        // An NPC that was fighting first runs to where it last placed the enemy and falls back to
        // None on getting there.
        if (currentActionState != ActionState::Enemy) {
            currentActionState = ActionState::None;
            return;
        }
        // The value is squared, so 1.0 here also means 1 unit.
        if (RangeToPoint(enemyTargetPosition) <= 1.0f) {
            currentActionState = ActionState::None;
        } else {
            moveToDestination = true;
            moveSpeed = RunSpeed;
        }
        return;
    }
    BackToTargetSearching = BackToTargetSearchingTime;
    SearchingStartTime = 0.0f;
    switch (NPCActionType) {
    case ActionType::Agressive: UpdateEnemyState(range); break;
    case ActionType::Neutral:
        // A neutral NPC fights while its health is above 30 percent: with a maximum of 100 it
        // fights at 31 and flees at 30. Without a status it flees.
        if (currentStatus && currentStatus->Health.Current > 0.3f * currentStatus->Health.Max) UpdateEnemyState(range);
        else RunAwayFromTarget(target);
        break;
    case ActionType::Coward: RunAwayFromTarget(target); break;
    }
}

void SmartHumanoidController::SearchNearby() {
    // Zero means that no search is running, so the first call starts the clock and SlowUpdate
    // resets it once a target appears.
    if (SearchingStartTime == 0.0f) SearchingStartTime = Time::time;
    if (Time::time - SearchingStartTime >= BackToDummyTime) {
        SearchingStartTime = 0.0f;
        BaseNPC* npc = CurrentControlledNpc.get();
        if (npc) {
            if (DebugLog) Debug::Log(npc->gameObject()->name + " gives up the search");
            // The switch de-initialises this controller and returns it to the pool.
            npc->ChangeController(npc->QuietControllerType);
            return;
        }
    }
    // Until it gives up, the NPC wanders to random points within 1 unit on x and z. A point
    // without a path is skipped until the next update.
    const Vector3 here = rootTransform->position();
    const Vector3 point(here.x + Random::Range(-1.0f, 1.0f), here.y, here.z + Random::Range(-1.0f, 1.0f));
    if (CalculatePathToPoint(point)) SetNavMeshPath(path);
}

void SmartHumanoidController::RunAwayFromTarget(HitEntity* target) {
    if (currentActionState != ActionState::RunOut) {
        // Taken only on entering the state, so the sprint is timed from the start of the flight
        // and the phrase is not tried again at each update.
        startRunTime = Time::time;
        if (BaseNPC* npc = CurrentControlledNpc.get()) npc->TryTalk(TalkingObject::PhraseType::RunOut);
    }
    SectorManager* sectors = Sectors();
    if (sectors && !sectors->IsInActiveSector(rootTransform->position())) {
        RemoveTarget(target, false);
        IsFCKingManiac = false;
        moveSpeed = WalkSpeed;
        return;
    }
    previousAim = false;
    moveToDestination = true;
    // The speed-up factor applies for the first `SprintDurationTime` seconds; after that the NPC
    // flees at plain RunSpeed.
    moveSpeed = RunSpeed * (Time::time <= startRunTime + SprintDurationTime ? RunOutSpeedCounter : 1.0f);
    currentActionState = ActionState::RunOut;
}

void SmartHumanoidController::UpdateEnemyState(float range) {
    HitEntity* target = enemyTarget.get();
    const Vector3 targetPosition = target->transform()->position();
    // Raised a little so that a target whose position lies exactly on the ground does not start
    // the ray on the surface itself.
    enemyTargetPosition = ProjectionOnGround(targetPosition + Vector3::up * 0.01f, Infinity);
    // Nothing under the target (over the sea's edge, above the city): its own point.
    if (enemyTargetPosition == Vector3::zero) enemyTargetPosition = targetPosition;
    // The squared height of the target above the ground, so FlyingCheckHigh is a squared height as
    // well. With nothing underneath, the fallback above makes it 0 and the target counts as
    // grounded.
    const float h = (enemyTargetPosition - targetPosition).sqrMagnitude();
    SmartHumanoidWeaponController* weapons = WeaponController.get();
    const bool ranged = weapons && weapons->CurrentWeapon() && weapons->CurrentArchetype() == WeaponArchetype::Ranged;
    if (ranged) attackDistance = RangeAttackDistance * (h >= FlyingCheckHigh ? AirAttackDistanceCounter : 1.0f);
    // The NPC does not advance when no path exists or when a flying target is higher than the
    // attack distance reaches, as getting closer on the ground would not help.
    if (!CalculatePathToPoint(enemyTargetPosition) || (h >= FlyingCheckHigh && h > attackDistance * attackDistance))
        moveToDestination = false;
    else
        SetNavMeshPath(path);
    // Done before the range test on purpose: a change of weapon changes `attackDistance`, and the
    // test must use the new one.
    SwitchOnComfortWeapon(DistanceToTargetBounds(target));
    BaseNPC* npc = CurrentControlledNpc.get();
    // `range` is squared, so the distance is squared too: a reach of 10 covers ranges below 100.
    if (attackDistance * attackDistance > range && TargetInSightLine(target)) {
        float s = 0.0f;
        if (NavMeshAgent* agent = NavAgent.get(); agent && agent->isActiveAndEnabled() && agent->isOnNavMesh())
            s = (agent->steeringTarget() - agent->destination()).sqrMagnitude();
        if (!std::isfinite(s)) s = 0.0f;
        attackEnemy = h >= FlyingCheckHigh || s < 1.0f;
        // Close enough and able to attack, it stops advancing; while a corner still separates the
        // two it keeps walking, even at short range.
        if (range < FollowDistance() * FollowDistance() && attackEnemy) moveToDestination = false;
        if (npc) npc->TryTalk(TalkingObject::PhraseType::Attack);
    } else if (npc) {
        npc->TryTalk(TalkingObject::PhraseType::Alarm);
    }
    currentActionState = ActionState::Enemy;
}

bool SmartHumanoidController::TargetInSightLine(HitEntity* target) const {
    const BaseStatusNPC* status = currentStatus.get();
    const Transform* root = rootTransform.get();
    if (!target || !root) return false;
    // Without an animation controller the mask is 0, so nothing blocks the line.
    int mask = AnimationController ? static_cast<int>(AnimationController->GroundLayerMask) : 0;
    // The line ends at the target itself, so this layer is left out for vehicles and drivers;
    // otherwise colliders on it could block the view of the very target.
    if (dynamic_cast<VehicleStatus*>(target) || dynamic_cast<DriverStatus*>(target)) mask &= ~bigDynamicLM;
    if (dynamic_cast<RagdollDamageReciever*>(target)) mask &= ~smallDynamicLM;
    const Vector3 from = root->position() + (status ? status->NPCShootVectorOffset() : Vector3::zero);
    const Vector3 to = target->transform()->position() + target->NPCShootVectorOffset();
    return !Physics::Linecast(from, to, mask, QueryTriggerInteraction::Ignore);
}

void SmartHumanoidController::SwitchOnComfortWeapon(float range) {
    SmartHumanoidWeaponController* weapons = WeaponController.get();
    if (!weapons) return;
    const bool hasWeapon = weapons->CurrentWeapon() != nullptr;
    const WeaponArchetype current = weapons->CurrentArchetype();
    // Ranged is chosen strictly between the two distances, melee strictly below the nearer one. At
    // exactly MeleeWeaponDistance, or from RangeAttackDistance on, the current weapon stays.
    if (MeleeWeaponDistance < range && range < RangeAttackDistance && (!hasWeapon || current != WeaponArchetype::Ranged)) {
        // The reach changes only if the weapon was really activated, so an NPC without a gun keeps
        // its melee distance.
        if (weapons->ActivateWeaponByType(WeaponArchetype::Ranged)) attackDistance = RangeAttackDistance;
    } else if (range < MeleeWeaponDistance && (!hasWeapon || current != WeaponArchetype::Melee)) {
        if (weapons->ActivateWeaponByType(WeaponArchetype::Melee)) {
            previousAim = false;
            attackDistance = MeleeAttackDistance;
        }
    }
}

void SmartHumanoidController::DropGunOnDeath() {
    const Transform* root = rootTransform.get();
    if (!root) return;
    PickUpManager* pickups = PickUpManager::Instance();
    if (!pickups) return;
    // One unit to the NPC's left.
    const Vector3 point = root->position() - root->right();
    const GameManager* game = GameManager::Instance();
    const bool transformersGame = game && game->IsTransformersGame;
    try {
        if (transformersGame && currentStatus && currentStatus->isTransformer) {
            pickups->GenerateEnergyOnPoint(point);
        } else if (!transformersGame) {
            SmartHumanoidWeaponController* weapons = WeaponController.get();
            Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
            // Ammunition is dropped only if the weapon in hand at death is a ranged one, and of
            // that weapon's type.
            if (weapon && weapon->Archetype == WeaponArchetype::Ranged) pickups->GenerateBulletsOnPoint(point, weapon->AmmoType);
        }
    } catch (const Failure& failure) {
        // Caught here so that a drop that cannot be placed does not throw out of the death event.
        Debug::LogWarning(std::string("An NPC's drop could not be placed: ") + failure.what());
    }
}

// ---- navigation ----

void SmartHumanoidController::LogOffMesh() {
    // Init lowers the flag, so the warning appears at most once for each NPC driven.
    if (offMeshLogged_) return;
    offMeshLogged_ = true;
    const Transform* root = rootTransform.get();
    Debug::LogWarning("NPC '" + (root ? root->gameObject()->name : gameObject()->name) +
                      "' stands off the navigation mesh: it fights where it stands");
}

bool SmartHumanoidController::CalculatePathToPoint(const Vector3& p) {
    NavMeshAgent* agent = NavAgent.get();
    // Path requests need an enabled agent placed on the mesh; a missing agent is not logged, one
    // off the mesh is.
    if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) {
        if (agent) LogOffMesh();
        return false;
    }
    if (!Finite(p)) return false;
    path.ClearCorners();
    // Only an invalid path is refused. A partial one, which ends short of the point, is accepted
    // and brings the NPC as near as it can get.
    return agent->CalculatePath(p, path) && path.status != NavMeshPathStatus::PathInvalid;
}

void SmartHumanoidController::SetNavMeshPath(const NavMeshPath& newPath) {
    if (NavMeshAgent* agent = NavAgent.get(); agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
        // StopAgent may have halted the agent, and a new path alone would not set it going again.
        agent->set_isStopped(false);
        agent->SetPath(newPath);
    }
    moveToDestination = true;
    moveSpeed = RunSpeed;
}

float SmartHumanoidController::RangeToPoint(const Vector3& p) const {
    const Transform* root = rootTransform.get();
    // Squared, so callers must compare it with a squared limit.
    return root ? (root->position() - p).sqrMagnitude() : Infinity;
}

Vector3 SmartHumanoidController::ProjectionOnGround(const Vector3& p, float maxDistance) {
    RaycastHit hit;
    // The zero vector stands for no hit, so a caller has to test for it before using the point.
    if (!Physics::Raycast(p, Vector3::down, hit, maxDistance, HeroObstaclesMask(), QueryTriggerInteraction::Ignore))
        return Vector3::zero;
    return hit.point;
}

void SmartHumanoidController::StopAgent() {
    NavMeshAgent* agent = NavAgent.get();
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->set_isStopped(true);
}

// ---- sensors ----

void SmartHumanoidController::UpdateSensorInfo(HumanoidSensorType sensor) {
    switch (sensor) {
    // Sensors only raise flags, and Update clears them at its end, so an obstacle has to be
    // reported anew for each frame.
    case HumanoidSensorType::Front: frontBlocked = true; break;
    case HumanoidSensorType::Right: rightBlocked = true; break;
    case HumanoidSensorType::Left: leftBlocked = true; break;
    }
}

void SmartHumanoidController::DropSensorStatus() { frontBlocked = rightBlocked = leftBlocked = false; }

// ---- the frame ----

Vector3 SmartHumanoidController::SmoothedDirection(const Vector3& direction) {
    // World x and z are filtered as a 2D vector, so `filtered.y` goes back into z. The result has
    // length 1, or is zero when the filter has nothing to go by.
    velocityFilter.AddSample(Vector2(direction.x, direction.z));
    const Vector2 filtered = velocityFilter.GetValue();
    return Vector3(filtered.x, 0.0f, filtered.y).normalized();
}

Vector3 SmartHumanoidController::CalculateMoveVectorWithObstaclesAvoid(Vector3 move, bool resetEvade, float evadeTime) {
    if (evadeTimer > 0.0f) {
        // While an evasion runs, the stored direction replaces the wanted one; without that the
        // NPC would turn back into the obstacle as soon as its front is clear.
        if (stashedMoveVector == Vector3::zero) stashedMoveVector = move;
        else move = stashedMoveVector;
        if (resetEvade) {
            evadeTimer -= Time::deltaTime;
            if (evadeTimer <= 0.0f) stashedMoveVector = Vector3::zero;
        }
    }
    if (!frontBlocked) return move;
    const Vector3 right = rootTransform->right().normalized();
    // It goes right when neither side or the left is blocked, also when both are, and left only
    // when just the right is blocked. Facing +z, a move of (0, 0, 1) plus right (1, 0, 0) becomes
    // about (0.71, 0, 0.71).
    if ((!leftBlocked && !rightBlocked) || leftBlocked) move += right;
    else move -= right;
    move = move.normalized();
    // Each frame with a blocked front starts the evasion time anew, so it runs out only after the
    // way has been clear for that long.
    evadeTimer = evadeTime;
    stashedMoveVector = move;
    return move;
}

void SmartHumanoidController::AttackUpdate() {
    AttackState& state = currentAttackState;
    if (!state.Aim && previousAim) {
        lastAimTime = Time::time;
        smoothAim = true;
    }
    // Stores the aim before the smoothing below changes it. Storing the smoothed value would look
    // like a fresh release in each frame, and the aim would never drop.
    previousAim = state.Aim;
    if (smoothAim) {
        // After a release the aim is held for `AimDelay` seconds, so short gaps between shots do
        // not make the weapon bob.
        if (Time::time >= lastAimTime + AimDelay) smoothAim = false;
        else state.Aim = true;
    }
    // A friend in the line of fire starts the sidestep that Update carries out while this timer
    // runs.
    if (state.RangedAttackState == RangedAttackState::ShootInFriendly) strafeTimer = StrafeTime;
    SmartHumanoidWeaponController* weapons = WeaponController.get();
    if (weapons && !weapons->CheckCurrentWeaponAmmoExist()) {
        // If there is no melee weapon to activate, the empty one and its distance remain.
        if (weapons->ActivateWeaponByType(WeaponArchetype::Melee)) {
            previousAim = false;
            attackDistance = MeleeAttackDistance;
        }
    }
    if (state.CanAttack && weapons) {
        if (DebugLog && enemyTarget) Debug::Log("Атакую: " + enemyTarget->gameObject()->name);
        weapons->Attack(enemyTarget.get());
    }
}

void SmartHumanoidController::Update() {
    if (!isInited_) return;
    Transform* root = rootTransform.get();
    if (!root) return;
    SmartHumanoidAnimationController* animation = AnimationController.get();
    if (animation && animation->CantMove()) return;
    // Pinned to its parent in each frame, so that a shift of this object does not build up while
    // the body moves.
    transform()->set_localPosition(Vector3::zero);
    transform()->set_localEulerAngles(Vector3::zero);

    // A target that died or left since the last decision is never attacked.
    HitEntity* target = enemyTarget.get();
    // Decisions come only with the slow update, so the target can die or be switched off in
    // between.
    if (target && (!target->isActiveAndEnabled() || target->Dead)) {
        enemyTarget = nullptr;
        target = nullptr;
        attackEnemy = false;
    }
    if (SmartHumanoidWeaponController* weapons = WeaponController.get()) {
        // Called without a target as well, so that the state is refreshed in each frame instead of
        // keeping an old attack.
        currentAttackState = weapons->UpdateAttackState(attackEnemy && target);
        AttackUpdate();
    } else {
        currentAttackState = AttackState();
    }

    const Vector3 position = root->position();
    NavMeshAgent* agent = NavAgent.get();
    const bool agentReady = agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
    // The agent plans from where the body is; the body moves by its animation.
    if (agentReady) agent->set_nextPosition(position);
    Vector3 move = Vector3::zero;
    Vector3 inputMove = Vector3::zero;
    const Vector3 lift(0.0f, TargetHeightOffset, 0.0f);
    // The default look point lies one unit ahead at the look height, and serves when no branch
    // below sets another.
    Vector3 look = position + root->forward() + lift;
    if (moveToDestination) {
        if (agentReady && agent->hasPath()) {
            Vector3 direction = agent->steeringTarget() - position;
            direction.y = 0.0f;
            move = SmoothedDirection(direction.normalized());
            // Evasion is skipped while attacking, so a blocked front does not turn the NPC away
            // from its enemy.
            if (!attackEnemy) move = CalculateMoveVectorWithObstaclesAvoid(move, true, EvadeTime);
            inputMove.y = moveSpeed;
            look = position + move + lift;
        }
        if (currentActionState == ActionState::RunOut && target) {
            // Fleeing overrides the path direction worked out above: it runs straight away from
            // the target and relies on evasion alone to get around things.
            Vector3 direction = position - target->transform()->position();
            direction.y = 0.0f;
            move = CalculateMoveVectorWithObstaclesAvoid(SmoothedDirection(direction.normalized()), true, RunOutEvadeTime);
            inputMove.y = moveSpeed;
            look = position + move + lift;
        }
    } else {
        StopAgent();
        look = enemyTargetPosition + lift;
        if (target) {
            Vector3 direction = enemyTargetPosition - position;
            direction.y = 0.0f;
            move = direction.normalized();
            // Nearly zero but not zero: the animation side takes its turn from the direction of
            // the vector whatever its length, so the NPC still turns to face the enemy without
            // walking.
            moveSpeed = 0.01f;
        }
    }
    if (strafeTimer > 0.0f) {
        inputMove = (position + root->right()).normalized();
        // During the sidestep the NPC keeps turning toward the enemy, whatever direction was
        // chosen above.
        Vector3 direction = enemyTargetPosition - position;
        direction.y = 0.0f;
        move = direction.normalized();
        strafeTimer -= Time::deltaTime;
    }
    const float dt = Time::deltaTime;
    // The forward speed for the animator approaches its goal bit by bit, so starts and stops do
    // not jump.
    smoothedSpeed = Mathf::Lerp(smoothedSpeed, inputMove.y, LerpMult * dt);
    if (currentStatus && currentStatus->Faction == Faction::Boss) moveSpeed *= 0.75f;

    input.CamMove = move * moveSpeed;
    input.InputMove = Vector3(inputMove.x, smoothedSpeed, inputMove.z);
    input.LookPos = look;
    input.SmoothAimRotation = input.AimTurn = true;
    input.AttackState = currentAttackState;
    // Comes after the attack step, so the animator shows this frame's attack state.
    if (animation) animation->Move(input);
    DropSensorStatus();
}

} // namespace game
