/*
 * Implements the concrete quest steps, from collecting items to stealing a vehicle. TaskStart sets
 * up what a step needs, such as a search object, a pooled point, a subscription or a forced
 * weapon. Event handlers then test what happened and call Next or Back, and Finished takes the
 * set-up down again. A step can be started more than once after setbacks, so the starts drop or
 * check for what an earlier run left. Points carry a link to their task, by which a handler tells
 * its own point from another's.
 */
#include "progression/quests/quest_tasks.h"

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/registry/entity_manager.h"
#include "combat/weapons/weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "core/pool/pool_or_none.h"
#include "character/factions/factions_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/items_manager.h"
#include "progression/pickups/quest_pick_up.h"
#include "progression/quests/qwest.h"
#include "progression/quests/qwest_world_objects.h"
#include "progression/search/search_process.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

namespace {

GameEventManager* Events() { return GameEventManager::TryInstance(); }

// Counts as not driving when there is no interactions manager.
bool HeroDrives() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions && interactions->IsDrivingAVehicle();
}

// Takes a pooled point of the template for a task: parented under the manager, placed, and
// unlinked from its task when it goes back to the pool.
GameObject* TakePoint(GameObject* prefab, const Vector3& position, BaseTask* task, Ref<GameObject>* holder) {
    GameEventManager* events = Events();
    PoolManager* pools = PoolOrNone();
    if (!events || !pools || !prefab) {
        Debug::LogWarning("Quest task: no manager, pool or point template; the point is not placed");
        return nullptr;
    }
    GameObject* point = pools->GetFromPool(prefab);
    if (!point) return nullptr;
    // The callback keeps plain pointers to the task and to its field, so both must still exist
    // when the point is returned.
    pools->AddBeforeReturnEvent(point, PoolEventProcessor::PoolEvent([holder, task](GameObject* object) {
        // Clears the link only if it still names this task; a link set by another task stays.
        if (QwestPoint* p = object->GetComponent<QwestPoint>(); p && p->Task == task) p->Task = nullptr;
        if (QwestVehiclePoint* p = object->GetComponent<QwestVehiclePoint>(); p && p->Task == task) p->Task = nullptr;
        // Empties the task's field when the pool takes the point back on its own, so the task does
        // not keep a point that may be in use elsewhere.
        if (holder->get() == object) *holder = nullptr;
    }));
    point->transform()->SetParent(events->transform(), true);
    point->transform()->set_position(position);
    return point;
}

// Empties the holder before the return, so a call made meanwhile finds nothing to give back twice.
// An empty holder is accepted, and a point the pool does not take is destroyed.
void GiveBack(Ref<GameObject>& point) {
    GameObject* object = point.get();
    point = nullptr;
    if (!object) return;
    PoolManager* pools = PoolOrNone();
    if (!pools || !pools->ReturnToPool(object)) Object::Destroy(object);
}

// Works on an empty reference too, so both the start and the finish of a task can call it.
void DestroySearch(Ref<GameObject>& search) {
    if (GameObject* object = search.get()) Object::Destroy(object);
    search = nullptr;
}

// Puts a search for objects of type T on the holder. The process gets its condition and marks and
// is attached to the component before Init is called; keep that order. Several searches can share
// one holder.
template <class T>
SearchProcessing* AddSearch(GameObject* holder, std::function<bool(T*)> condition, int marks, const std::string& type) {
    auto process = std::make_shared<SearchProcess<T>>(std::move(condition));
    process->countMarks = marks;
    process->markType = type;
    auto* processing = holder->AddComponent<SearchProcessing>();
    processing->process = process;
    processing->Init();
    return processing;
}

std::string SearchName(const BaseTask& task) { return std::string("SearchProcessing_") + task.ClassName(); }

} // namespace

// Model and type must both fit. None as the model and Any as the type accept everything, while
// VehicleType::None is no wildcard. A vehicle without specifics counts as model None, so it fits
// only when no model is asked for.
bool VehicleMatches(const DrivableVehicle* vehicle, VehicleList model, VehicleType type) {
    if (!vehicle) return false;
    const VehicleSpecific* specific = const_cast<DrivableVehicle*>(vehicle)->VehicleSpecificPrefab.get();
    const VehicleList name = specific ? specific->Name : VehicleList::None;
    return (model == VehicleList::None || model == name) && (type == VehicleType::Any || type == vehicle->GetVehicleType());
}

// ---- CollectItemsTask ----

void CollectItemsTask::TaskStart() {
    // Removes the search of an earlier start, which would otherwise go on beside the new one.
    DestroySearch(searchObject);
    GameObject* search = GameObject::Create(SearchName(*this));
    searchObject = search;
    // One search finds the wanted pickups and the other the NPCs that drop them when killed. Their
    // conditions capture this task, so the search object must not outlive it.
    AddSearch<QuestPickUp>(search, [this](QuestPickUp* p) { return CheckConditionPickUp(p); }, MarksCount, MarksTypePickUp);
    AddSearch<HumanoidStatusNPC>(search, [this](HumanoidStatusNPC* n) { return CheckConditionNPC(n); }, MarksCount, MarksTypeNPC);
    BaseTask::TaskStart();
    itemsCollected = 0;
}

bool CollectItemsTask::CheckConditionPickUp(QuestPickUp* pickup) const { return pickup && pickup->PickupType == PickupType; }

bool CollectItemsTask::CheckConditionNPC(HumanoidStatusNPC* npc) const { return npc && npc->Faction == TargetFaction; }

// Drops a pickup of the wanted type where an NPC of the target faction died. Without a manager, a
// pool or a matching template nothing is dropped, and the task waits for the next kill.
void CollectItemsTask::NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity*, HitEntity*) {
    if (npcFaction != TargetFaction) return;
    GameEventManager* events = Events();
    PoolManager* pools = PoolOrNone();
    if (!events || !pools) return;
    QuestPickUp* prefab = nullptr;
    // The first template of the right type wins; later ones are ignored.
    for (const Ref<QuestPickUp>& candidate : events->questPickUps)
        if (QuestPickUp* p = candidate.get(); p && p->PickupType == PickupType) {
            prefab = p;
            break;
        }
    if (!prefab) return;
    GameObject* copy = pools->GetFromPool(prefab->gameObject());
    if (!copy) return;
    QuestPickUp* item = copy->GetComponent<QuestPickUp>();
    // Runs DeInit when the copy goes back to the pool, whoever returns it.
    pools->AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent([](GameObject* object) {
        if (QuestPickUp* p = object->GetComponent<QuestPickUp>()) p->DeInit();
    }));
    copy->transform()->SetParent(events->transform(), true);
    // This link makes the pickup count: PickedQwestItemEvent ignores pickups related to another
    // task.
    if (item) item->RelatedTask = this;
    // Spreads the drops within 1 unit sideways and lifts them by 1: an r of (0.5, -0.2) moves the
    // copy by (0.5, 1, -0.2).
    const Vector2 r = Random::insideUnitCircle();
    copy->transform()->set_position(position + Vector3(r.x, 1.0f, r.y));
}

void CollectItemsTask::PickedQwestItemEvent(const Vector3&, QwestPickupType pickupType, BaseTask* relatedTask) {
    if (relatedTask != this || pickupType != PickupType) return;
    ++itemsCollected;
    // With 3 to collect, the third pickup moves the quest on.
    if (itemsCollected >= InitialCountToCollect) Next();
}

void CollectItemsTask::PlayerDeadEvent(DethType) {
    // Cleared before the move, so the lost items do not show in the status.
    itemsCollected = 0;
    Back();
}

void CollectItemsTask::Finished() {
    DestroySearch(searchObject);
    BaseTask::Finished();
}

std::string CollectItemsTask::TaskStatus() const {
    return TaskText + "\nItem collected " + std::to_string(itemsCollected) + "/" + std::to_string(InitialCountToCollect);
}

// ---- ComboTask ----

void ComboTask::TaskStart() {
    BaseTask::TaskStart();
    maxComboAchieved = 0;
    // Drops the subscription of an earlier start, so one combo is not reported twice.
    Unsubscribe();
    ComboManager* combos = ComboManager::Instance();
    if (!combos) {
        Debug::LogWarning("ComboTask: no ComboManager; the combos are not counted");
        return;
    }
    // Remembers the manager itself, so Unsubscribe turns to the one that was subscribed to and not
    // to whatever Instance returns later.
    subscribedTo = combos;
    auto& source = WeaponDependent ? combos->WeaponComboEvent : combos->OverallComboEvent;
    comboToken = source.Subscribe([this](ComboManager::ComboInfo& info) { CheckForComplite(info); });
}

void ComboTask::Unsubscribe() {
    if (ComboManager* combos = subscribedTo.get()) {
        // Picks the event by WeaponDependent just as TaskStart does, so the flag must not change
        // while subscribed, or the token would go to the wrong event.
        auto& source = WeaponDependent ? combos->WeaponComboEvent : combos->OverallComboEvent;
        source.Unsubscribe(comboToken);
    }
    subscribedTo = nullptr;
}

void ComboTask::CheckForComplite(ComboManager::ComboInfo& comboInfo) {
    // A required weapon of Any accepts every weapon, even when the task depends on weapons.
    if (WeaponDependent && RequiredWeapon != WeaponNameList::Any && comboInfo.WeaponNameInList != RequiredWeapon) return;
    // The record only feeds the status line. Success is judged by the current combo: with 5
    // required, a 3 raises the record and a 5 moves the quest on.
    if (comboInfo.ComboMultiplier > maxComboAchieved) {
        maxComboAchieved = comboInfo.ComboMultiplier;
        bestWeapon = comboInfo.WeaponNameInList;
    }
    if (comboInfo.ComboMultiplier >= RequiredComboCount) Next();
}

void ComboTask::Finished() {
    Unsubscribe();
    BaseTask::Finished();
}

std::string ComboTask::TaskStatus() const {
    // Stays "Any" when the weapon has no entry in the member list.
    std::string weapon = "Any";
    for (const auto& [member, name] : WeaponNameListMembers)
        if (member == (WeaponDependent ? RequiredWeapon : bestWeapon)) weapon = std::string(name);
    return TaskText + "\nMax combo achieved with " + weapon + ": X" + std::to_string(maxComboAchieved) + "/" +
           std::to_string(RequiredComboCount);
}

// ---- CounterTask ----

void CounterTask::Init(Qwest* qwest) {
    BaseTask::Init(qwest);
    // Reset here and not in TaskStart, since the count has to survive the loops back to this task.
    passes = 0;
}

void CounterTask::TaskStart() {
    ++passes;
    // With a TaskChecksCount of 3, the first two starts go back to ReturnTask and the third moves
    // on. That last pass skips the base start, so it plays no start dialogue and raises no
    // notification.
    if (passes >= TaskChecksCount) {
        Next();
        return;
    }
    BaseTask::TaskStart();
    // A ReturnTask that is gone gives a null task, which completes the quest instead of looping.
    if (CurrentQwest) CurrentQwest->MoveToTask(ReturnTask.lock());
}

// ---- DriveToPointTask ----

void DriveToPointTask::PlacePoint() {
    GameEventManager* events = Events();
    // Gives back the point of an earlier start before the field is filled again.
    ReturnPoint();
    GameObject* taken = TakePoint(events ? events->QwestVehiclePointPrefab.get() : nullptr, PointPosition, this, &point);
    if (!taken) return;
    point = taken;
    if (QwestVehiclePoint* p = taken->GetComponent<QwestVehiclePoint>()) {
        p->SetRadius(PointRadius);
        // PointReachedByVehicleEvent recognises its own point by this link.
        p->Task = this;
    }
    Target = taken->transform();
}

void DriveToPointTask::ReturnPoint() { GiveBack(point); }

void DriveToPointTask::TaskStart() {
    // Tested before the base start, so a hero on foot is sent back without the start dialogue or
    // the notification.
    if (!HeroDrives()) {
        Back();
        return;
    }
    BaseTask::TaskStart();
    PlacePoint();
}

void DriveToPointTask::PointReachedByVehicleEvent(const Vector3&, BaseTask* task, DrivableVehicle* vehicle) {
    // The wrong vehicle is no setback; the point stays and the task goes on waiting.
    if (task != this || !VehicleMatches(vehicle, SpecificVehicleName, VehicleType)) return;
    ReturnPoint();
    Next();
}

void DriveToPointTask::PlayerDeadEvent(DethType) { Back(); }

// Leaving a vehicle is a setback whichever vehicle it is, since the argument is not looked at.
void DriveToPointTask::GetOutVehicleEvent(DrivableVehicle*) { Back(); }

void DriveToPointTask::Finished() {
    ReturnPoint();
    BaseTask::Finished();
}

// ---- LeaveACarAtPointTask ----

void LeaveACarAtPointTask::TaskStart() {
    // Unlike in DriveToPointTask, the base start comes first, so the dialogue plays even when the
    // hero is then sent back for not driving.
    BaseTask::TaskStart();
    if (!HeroDrives()) {
        Back();
        return;
    }
    PlacePoint();
}

void LeaveACarAtPointTask::PointReachedByVehicleEvent(const Vector3&, BaseTask* task, DrivableVehicle* vehicle) {
    if (task != this || !vehicle) return;
    // Arriving only plays a dialogue and checks the model, not the type; the task is decided when
    // the hero gets out.
    if (VehicleMatches(vehicle, SpecificVehicleName, VehicleType::Any)) StartDialog(AtPointDialog);
}

void LeaveACarAtPointTask::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    Rigidbody* body = vehicle ? vehicle->MainRigidbody() : nullptr;
    // Takes the body's position when there is one, else the transform's. The zero for a missing
    // vehicle goes unused, because the test below rejects that case first.
    const Vector3 at = body ? body->position() : (vehicle ? vehicle->transform()->position() : Vector3::zero);
    // The distance is in three dimensions and must be below Range: with a Range of 5, 4.9 passes
    // and 5 sends the quest back.
    if (!vehicle || (at - PointPosition).magnitude() >= Range || !VehicleMatches(vehicle, SpecificVehicleName, VehicleType)) {
        Back();
        return;
    }
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    // The delivered vehicle is taken out of the world, also when no hero is found; only a hero
    // with IsTransformer set leaves it standing.
    if (!(hero && hero->IsTransformer)) {
        PoolManager* pools = PoolOrNone();
        if (!pools || !pools->ReturnToPool(vehicle->gameObject())) Object::Destroy(vehicle->gameObject());
    }
    Next();
}

// ---- MassacreTask ----

void MassacreTask::TaskStart() {
    BaseTask::TaskStart();
    if (GameEventManager* events = Events()) events->MassacreTaskActive = true;
    // -1 means that no weapon was forced on the hero, and Finished then leaves the weapon set
    // alone.
    lockedSlot = -1;
    ItemsManager* items = ItemsManager::Instance();
    auto* weaponItem = items ? dynamic_cast<GameItemWeapon*>(items->GetItem(WeaponItemID)) : nullptr;
    PlayerManager* players = PlayerManager::Instance();
    WeaponController* holder = players ? players->DefaultWeaponController.get() : nullptr;
    if (weaponItem && weaponItem->Weapon && holder) {
        const int slot = holder->WeaponSet.FirstSlotOfType(WeaponController::GetTargetSlot(weaponItem->Weapon.get()));
        if (slot >= 0) {
            // Keeps the returned ID, from which Finished looks up the weapon to put back. The set
            // is locked only after the weapon is equipped and chosen.
            defaultWeaponID = holder->EquipWeapon(weaponItem, slot, true);
            holder->ChooseSlot(slot);
            holder->LockWeponSet();
            lockedSlot = slot;
        }
    }
    // A second start without a finish in between must not subscribe again, or one kill would count
    // twice.
    if (!subscribed) {
        killToken = EntityManager::Instance().PlayerKillEvent.Subscribe([this](HitEntity* enemy) { CheckForComplite(enemy); });
        subscribed = true;
    }
}

void MassacreTask::CheckForComplite(HitEntity* enemy) {
    // Destroyed vehicles raise the same event but are no victims.
    if (dynamic_cast<VehicleStatus*>(enemy)) return;
    ++currVictimsCount;
    if (currVictimsCount < RequiredVictimsCount) return;
    // The lines after the move use only the managers and not this task's fields, which Finished
    // resets.
    Next();
    // Passes the current police relation with its sign turned: at -40 the change is 40.
    if (FactionsManager* factions = FactionsManager::TryInstance())
        factions->ChangePlayerRelations(Faction::Police, -factions->GetPlayerRelationsValue(Faction::Police));
    if (TrafficManager* traffic = TrafficManager::TryInstance()) traffic->CalmDownCops();
    PlayerManager* players = PlayerManager::Instance();
    if (Player* hero = players ? players->Player.get() : nullptr)
        EntityManager::Instance().ReturnAllLivingRagdollsAroundPoint(hero->transform()->position(), 100.0f);
}

void MassacreTask::Finished() {
    BaseTask::Finished();
    if (GameEventManager* events = Events()) events->MassacreTaskActive = false;
    PlayerManager* players = PlayerManager::Instance();
    WeaponController* holder = players ? players->DefaultWeaponController.get() : nullptr;
    if (holder && lockedSlot >= 0) {
        // Undoes the start in reverse: the set is unlocked before the forced weapon is taken out
        // and the earlier one put back. If the saved ID is no weapon, the slot is left without a
        // replacement.
        holder->UnlockWeponSet();
        holder->UnEquipWeapon(lockedSlot);
        ItemsManager* items = ItemsManager::Instance();
        if (auto* previous = items ? dynamic_cast<GameItemWeapon*>(items->GetItem(defaultWeaponID)) : nullptr)
            holder->EquipWeapon(previous, lockedSlot, false);
    }
    lockedSlot = -1;
    // Cleared here and not in TaskStart, so a new run after a finish counts from zero.
    currVictimsCount = 0;
    if (subscribed) EntityManager::Instance().PlayerKillEvent.Unsubscribe(killToken);
    subscribed = false;
}

std::string MassacreTask::TaskStatus() const {
    return TaskText + "\nKilled  " + std::to_string(currVictimsCount) + "/" + std::to_string(RequiredVictimsCount);
}

// ---- ReachPointTask ----

void ReachPointTask::TaskStart() {
    BaseTask::TaskStart();
    GameEventManager* events = Events();
    GiveBack(point);
    GameObject* taken = TakePoint(events ? events->QwestPointPrefab.get() : nullptr, PointPosition, this, &point);
    if (!taken) return;
    point = taken;
    // The link lets PointReachedEvent tell this point from those of other tasks.
    if (QwestPoint* p = taken->GetComponent<QwestPoint>()) p->Task = this;
    // An additional radius of 0 gives scale 1, and 2 gives 3. It is set on each start because a
    // pooled point may still have the scale of another task.
    const float scale = AdditionalPointRadius + 1.0f;
    taken->transform()->set_localScale(Vector3(scale, scale, scale));
    Target = taken->transform();
}

// Empties the field before moving on, so GiveBack in Finished has nothing to return a second time.
void ReachPointTask::PointReachedEvent(const Vector3&, BaseTask* task) {
    if (task != this) return;
    point = nullptr;   // the point goes back to the pool by itself
    Next();
}

void ReachPointTask::Finished() {
    // Matters when the task ends without the point being reached; the point then still has to go
    // back.
    GiveBack(point);
    BaseTask::Finished();
}

// ---- StealAVehicleTask ----

bool StealAVehicleTask::CheckCondition(DrivableVehicle* vehicle) const {
    // Serves both the search marks and the success test, so a marked vehicle is one that counts
    // when the hero gets in.
    return VehicleMatches(vehicle, SpecificVehicleName, VehicleType);
}

void StealAVehicleTask::TaskStart() {
    DestroySearch(searchObject);
    GameObject* search = GameObject::Create(SearchName(*this));
    searchObject = search;
    // The condition captures this task, so Finished destroys the search object.
    AddSearch<DrivableVehicle>(search, [this](DrivableVehicle* v) { return CheckCondition(v); }, countVisualMarks, markVisualType);
    BaseTask::TaskStart();
}

void StealAVehicleTask::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    // Getting into another vehicle is ignored and is no setback.
    if (CheckCondition(vehicle)) Next();
}

void StealAVehicleTask::Finished() {
    DestroySearch(searchObject);
    BaseTask::Finished();
}

} // namespace game
