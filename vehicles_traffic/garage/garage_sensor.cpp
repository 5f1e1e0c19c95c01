/*
 * Decides when a requested vehicle may appear in the garage and holds the request until then.
 * Trigger callbacks keep two records: a list of vehicle sources inside, and a flag for anything
 * else that stays there. SpawnNewVehicle checks both through CheckSpawnAvaible and either spawns
 * at once or leaves a request that SlowUpdate repeats, driven by FixedUpdate.
 */
#include "vehicles_traffic/garage/garage_sensor.h"

#include <algorithm>

#include "character/vehicles/player_interactions_manager.h"
#include "core/pool/pool_or_none.h"
#include "progression/respawners/controlable_object_respawner.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_source.h"

namespace game {

void GarageSensor::Awake() {
    Instance = this;
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, RetryPeriod);
}

void GarageSensor::OnEnable() {
    // A template still waiting from before the sensor was disabled is tried again, since OnDisable
    // drops the request but keeps newVehicle.
    if (newVehicle) SpawnNewVehicle(newVehicle.get());
}

void GarageSensor::OnDisable() { spawnRequest = false; }

void GarageSensor::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void GarageSensor::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

void GarageSensor::SlowUpdate() {
    // The try must come before the flag is cleared, or it would never see an obstacle. An object
    // that leaves just after blocking one try therefore no longer blocks the next, a second later.
    if (spawnRequest) SpawnNewVehicle(newVehicle.get());
    // Set again by the next report of something staying inside.
    garageOccupied = false;
}

// ---------------------------------------------------------------- trigger

void GarageSensor::OnTriggerEnter(Collider& other) {
    VehicleSource* source = other.GetComponent<VehicleSource>();
    // A source is listed once however often it enters, so a single exit removes it.
    if (source && !Entered(source)) enteredVehicles.emplace_back(source);
}

void GarageSensor::OnTriggerStay(Collider& other) {
    if (other.GetComponent<VehicleSource>()) return;
    // The other colliders of a vehicle (its body, wheels and sensors) stand for the vehicle its
    // source already reports.
    if (other.GetComponentInParent<DrivableVehicle>()) return;
    garageOccupied = true;
}

void GarageSensor::OnTriggerExit(Collider& other) {
    VehicleSource* source = other.GetComponent<VehicleSource>();
    if (!source) return;
    std::erase_if(enteredVehicles, [source](const Ref<VehicleSource>& entered) { return entered.get() == source; });
}

bool GarageSensor::Entered(const VehicleSource* source) const {
    return std::any_of(enteredVehicles.begin(), enteredVehicles.end(),
                       [source](const Ref<VehicleSource>& entered) { return entered.get() == source; });
}

bool GarageSensor::HeroIsIn(const DrivableVehicle* vehicle) {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // The last driven vehicle counts only while inVehicle is set; having driven it earlier is not
    // enough.
    return vehicle && interactions && interactions->inVehicle && interactions->LastDrivableVehicle.get() == vehicle;
}

// ---------------------------------------------------------------- spawning

void GarageSensor::SpawnNewVehicle(GameObject* vehicleTemplate) {
    newVehicle = vehicleTemplate;
    ControlableObjectRespawner* respawner = GarageRespawner.get();
    if (!respawner) {
        Debug::LogWarning("GarageSensor without a garage respawner");
        spawnRequest = false;
        return;
    }
    if (CheckSpawnAvaible()) {
        // The last argument is true for a request served at once and false for one served by a
        // retry, so spawnRequest may be reset only after this call.
        respawner->SetNewObject(vehicleTemplate, RespawnedObjectType::None, !spawnRequest);
        newVehicle = nullptr;
        spawnRequest = false;
        return;
    }
    respawner->ObjectPrefab = vehicleTemplate;
    // An inactive sensor queues nothing; newVehicle stays set and OnEnable picks it up.
    if (isActiveAndEnabled()) spawnRequest = true;
}

bool GarageSensor::CheckSpawnAvaible() {
    // Sources of vehicles gone meanwhile are no longer inside.
    std::erase_if(enteredVehicles, [](const Ref<VehicleSource>& entered) { return !entered; });
    GameObject* current = GarageRespawner ? GarageRespawner->GetControlledObject() : nullptr;
    if (current) {
        auto* vehicle = current->GetComponent<DrivableVehicle>();
        if (HeroIsIn(vehicle)) return false;
        // The garage's vehicle is out and about: the new one waits until it is back or gone.
        if (!vehicle || !Entered(vehicle->GetVehicleSource())) return false;
    }
    // Checked before any vehicle is cleared, so an obstacle on foot or a loose object does not
    // cost the parked vehicles their place.
    if (garageOccupied) return false;

    toRemove.clear();
    for (const Ref<VehicleSource>& entered : enteredVehicles) {
        VehicleSource* source = entered.get();
        // Collected first and erased later, because erasing from enteredVehicles inside this loop
        // would invalidate its iterators. The source is used without a null check, which relies on
        // the pruning at the top.
        if (!HeroIsIn(source->RootVehicle())) toRemove.push_back(entered);
    }
    PoolManager* pool = PoolOrNone();
    for (const Ref<VehicleSource>& leaving : toRemove) {
        VehicleSource* source = leaving.get();
        DrivableVehicle* vehicle = source ? source->RootVehicle() : nullptr;
        if (!vehicle || !pool) continue;
        // A vehicle the pool does not take stays listed and keeps the answer false. With a parked
        // A and the hero's B inside, A is returned and erased, B remains, and the request waits
        // for B to leave.
        if (pool->ReturnToPool(vehicle->gameObject()))
            std::erase_if(enteredVehicles, [source](const Ref<VehicleSource>& entered) { return entered.get() == source; });
    }
    toRemove.clear();
    return enteredVehicles.empty();
}

} // namespace game
