/*
 * Turns game events into progress for the separate achievement kinds. Init sets a fresh state with
 * its target, an event handler moves the counter or shortens a list of what is still needed, and
 * AchievComplite finishes the job. The list kinds and the taxi timer extend saving and loading,
 * because the base record alone does not hold their progress. The collection kind instead takes
 * its figures from the collections manager, through subscriptions that must be released again.
 */
#include "progression/achievements/achievement_kinds.h"

#include <algorithm>

#include "core/saved_data/base_profile.h"
#include "core/scenes/game_manager.h"
#include "progression/collections/collection_pick_ups_manager.h"
#include "progression/achievements/suicide_achievment.h"
#include "progression/quests/quest_enum_names.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

namespace {

// A null vehicle or one without a specific prefab gives None, so callers can pass an event's
// vehicle straight in.
VehicleList ModelOf(DrivableVehicle* vehicle) {
    VehicleSpecific* specific = vehicle ? vehicle->VehicleSpecificPrefab.get() : nullptr;
    return specific ? specific->Name : VehicleList::None;
}

template <class E>
void StoreList(const std::vector<E>& values, const std::string& key) {
    // Enum values are stored as plain integers, so renumbering an enum changes the meaning of
    // lists already saved.
    std::vector<int> numbers;
    for (E value : values) numbers.push_back(static_cast<int>(value));
    BaseProfile::StoreArray<int>(numbers, key);
}

template <class E>
std::optional<std::vector<E>> ResolveList(const std::string& key) {
    std::optional<std::vector<int>> numbers = BaseProfile::ResolveArray<int>(key);
    // No stored array is reported as no value, which lets the caller keep the list it already has.
    if (!numbers) return std::nullopt;
    std::vector<E> values;
    for (int number : *numbers) values.push_back(static_cast<E>(number));
    return values;
}

} // namespace

// ---- SuicideAchievment ----

void SuicideAchievment::Init() {
    // The full list is copied before deaths start to shorten deathYouNeed, and its size becomes
    // the target.
    DeathList = deathYouNeed;
    achiveParams = SaveLoadAchievmentStruct(false, 0, static_cast<int>(deathYouNeed.size()));
}

void SuicideAchievment::SaveAchiev() {
    Achievement::SaveAchiev();
    // The suffix keeps the list's key apart from the base record, which is stored under the bare
    // name.
    StoreList(deathYouNeed, achievementName + "deathYouNeed");
}

void SuicideAchievment::LoadAchiev() {
    Achievement::LoadAchiev();
    // An empty list stores a count of 0, which reads back as none: the done state covers it.
    if (auto stored = ResolveList<DethType>(achievementName + "deathYouNeed")) deathYouNeed = *stored;
}

void SuicideAchievment::PlayerDeadEvent(DethType type) {
    auto found = std::find(deathYouNeed.begin(), deathYouNeed.end(), type);
    if (found == deathYouNeed.end()) return;
    // One entry goes per death, so a cause listed twice needs two deaths. With three entries, the
    // third matching death empties the list and completes the achievement.
    deathYouNeed.erase(found);
    ++achiveParams.achiveCounter;
    if (deathYouNeed.empty()) AchievComplite();
}

// ---- KillAchievement ----

void KillAchievement::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, ACHIEVTARGERT); }

void KillAchievement::NpcKilledEvent(const Vector3&, Faction, HitEntity* victim, HitEntity* killer) {
    // A destroyed vehicle's status is not counted. The cast of a null victim is null as well, so
    // such a kill goes on to the killer check.
    if (dynamic_cast<VehicleStatus*>(victim)) return;
    if (!killer || killer->Faction != Faction::Player) return;
    ++achiveParams.achiveCounter;
    // The count is raised before the test, so with a target of 50 the 50th kill completes it.
    if (achiveParams.achiveCounter >= achiveParams.achiveTarget) AchievComplite();
}

// ---- DieAchievment ----

void DieAchievment::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, ACHIEVTARGERT); }

void DieAchievment::PlayerDeadEvent(DethType) {
    // The test comes before the count: with a target of 20, the 20th death brings the counter to
    // 20 and the 21st completes it.
    if (achiveParams.achiveCounter >= achiveParams.achiveTarget) AchievComplite();
    else ++achiveParams.achiveCounter;
}

// ---- CarThiefAchievement ----

void CarThiefAchievement::Init() {
    vehicleList = carsYouNeed;
    achiveParams = SaveLoadAchievmentStruct(false, 0, static_cast<int>(carsYouNeed.size()));
}

void CarThiefAchievement::SaveAchiev() {
    Achievement::SaveAchiev();
    // This list holds the models still to be entered, so progress survives a restart along with
    // the counter.
    StoreList(carsYouNeed, achievementName + "CarsList");
}

void CarThiefAchievement::LoadAchiev() {
    Achievement::LoadAchiev();
    // A finished achievement needs no remaining list, so carsYouNeed stays as it was before
    // loading.
    if (achiveParams.isDone) return;
    if (auto stored = ResolveList<VehicleList>(achievementName + "CarsList")) carsYouNeed = *stored;
}

void CarThiefAchievement::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    const VehicleList model = ModelOf(vehicle);
    auto found = std::find(carsYouNeed.begin(), carsYouNeed.end(), model);
    // The null check is still needed after the search, because a null vehicle yields None and the
    // list itself could contain None.
    if (!vehicle || found == carsYouNeed.end()) return;
    if (GameManager::ShowDebugs) Debug::Log("Dude, You stole my " + quest_names::Name(model));
    carsYouNeed.erase(found);
    ++achiveParams.achiveCounter;
    if (carsYouNeed.empty()) AchievComplite();
}

// ---- GetLevellAchievement ----

void GetLevellAchievement::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, ACHIEVTARGERT); }

void GetLevellAchievement::GetLevelEvent(int level) {
    // The counter takes the reported level instead of counting events. Level 20 sets it to 20, and
    // the next level event completes the achievement.
    if (achiveParams.achiveCounter >= achiveParams.achiveTarget) AchievComplite();
    else achiveParams.achiveCounter = level;
}

// ---- GetStoreAchievement ----

void GetStoreAchievement::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, ACHIEVTARGERT); }

void GetStoreAchievement::GetShopEvent() {
    ++achiveParams.achiveCounter;
    // Counted first and tested after, so with a target of 10 the tenth purchase completes it.
    if (achiveParams.achiveCounter >= achiveParams.achiveTarget) AchievComplite();
}

// ---- DrownTankAchievement ----

void DrownTankAchievement::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    // There is no counter here; the first tank reported is enough.
    if (vehicle && vehicle->GetVehicleType() == VehicleType::Tank) AchievComplite();
}

// ---- TaxiDriverAchievement ----

void TaxiDriverAchievement::Init() {
    // The target is the whole driving time in seconds, 600, and the counter will hold the seconds
    // already driven.
    achiveParams = SaveLoadAchievmentStruct(false, 0, static_cast<int>(StartTime));
    timeLeft = StartTime;
}

void TaxiDriverAchievement::SaveAchiev() {
    // The counter is derived from the timer just before saving, and the fraction is cut off: 412.7
    // seconds left means 187.3 driven, stored as 187.
    achiveParams.achiveCounter = static_cast<int>(StartTime - timeLeft);
    Achievement::SaveAchiev();
}

void TaxiDriverAchievement::LoadAchiev() {
    Achievement::LoadAchiev();
    // The reverse of SaveAchiev: a stored 187 gives 413 seconds left, so a save and load can cost
    // less than one second of progress.
    timeLeft = StartTime - static_cast<float>(achiveParams.achiveCounter);
}

void TaxiDriverAchievement::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    // Another model does not start the timer; leaving a vehicle or dying stops it, and timeLeft is
    // kept for the next ride.
    if (ModelOf(vehicle) == VehicleList::Taxi) isTimerOn = true;
}

void TaxiDriverAchievement::GetOutVehicleEvent(DrivableVehicle*) { isTimerOn = false; }

void TaxiDriverAchievement::PlayerDeadEvent(DethType) { isTimerOn = false; }

void TaxiDriverAchievement::LateUpdate() {
    if (!isTimerOn || achiveParams.isDone) return;
    timeLeft -= Time::deltaTime;
    if (timeLeft > 0.0f) return;
    // The timer stops before completion, whose save then derives the counter from a timeLeft at or
    // below zero, which gives the full 600.
    isTimerOn = false;
    AchievComplite();
}

// ---- CollectionAchievement ----

void CollectionAchievement::Init() {
    achiveParams = SaveLoadAchievmentStruct(false, 0, 0);
    // Old subscriptions go first, so a second Init does not count an element twice. The state is
    // zeroed before Subscribe, since that may fill in the manager's figures at once.
    Unsubscribe();
    Subscribe();
}

void CollectionAchievement::Start() {
    // Init has normally subscribed by now; this second try covers a manager that did not exist
    // then.
    if (collections || Subscribe()) return;
    Debug::LogWarning("CollectionAchievement \"" + achievementName + "\": no collections manager; the " +
                      CollectionTypeName(collectionType) + " are not counted");
}

bool CollectionAchievement::Subscribe() {
    CollectionPickUpsManager* manager = CollectionPickUpsManager::Instance();
    if (!manager) return false;
    collections = manager;
    initToken = manager->OnManagerInitAction.Subscribe(this, &CollectionAchievement::OnManagerInit);
    takenToken = manager->OnElementTakenEvent.Subscribe(this, &CollectionAchievement::OnElementTaken);
    // A manager that woke first has raised its initialisation already.
    if (manager->initialized()) OnManagerInit();
    return true;
}

void CollectionAchievement::Unsubscribe() {
    // If the manager is already gone there is nothing to unsubscribe from, and just the reference
    // and tokens are cleared.
    if (CollectionPickUpsManager* manager = collections.get()) {
        manager->OnManagerInitAction.Unsubscribe(initToken);
        manager->OnElementTakenEvent.Unsubscribe(takenToken);
    }
    collections = nullptr;
    initToken = takenToken = 0;
}

void CollectionAchievement::OnManagerInit() {
    CollectionPickUpsManager* manager = collections.get();
    if (!manager) return;
    // Both figures are replaced by the manager's, so the counter reflects elements taken earlier
    // and not just those seen by this object.
    achiveParams.achiveTarget = manager->Total(collectionType);
    achiveParams.achiveCounter = manager->Taken(collectionType);
}

void CollectionAchievement::OnElementTaken(CollectionTypes type) {
    // Other kinds and a finished achievement are ignored. Reaching the target here completes
    // nothing; that waits for PickUpCollectionEvent.
    if (type != collectionType || achiveParams.isDone) return;
    ++achiveParams.achiveCounter;
    Debug::Log("Achievement \"" + achievementName + "\": " + std::to_string(achiveParams.achiveCounter) + " / " +
               std::to_string(achiveParams.achiveTarget) + " " + CollectionTypeName(collectionType));
}

void CollectionAchievement::PickUpCollectionEvent(const std::string& collectionName) {
    // The event carries the kind as text, so it is matched against the same name that
    // CollectionTypeName gives.
    if (collectionName == CollectionTypeName(collectionType)) AchievComplite();
}

} // namespace game
