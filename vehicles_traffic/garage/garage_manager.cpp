#include "vehicles_traffic/garage/garage_manager.h"

#include "core/pool/pool_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

METHODS(GarageManager, {"SpawnMainVehicle", &GarageManager::SpawnMainVehicle});

void GarageManager::Start() {
    if (!MainVehiclePrefab) {
        Debug::LogWarning("GarageManager without a vehicle template");
        return;
    }
    SpawnMainVehicle();
}

void GarageManager::SpawnMainVehicle() {
    if (!MainVehiclePrefab || MainVehicle) return;
    Transform* point = SpawnPoint ? SpawnPoint.get() : transform();
    PoolManager& pool = PoolManager::Instance();
    GameObject* copy = pool.GetFromPool(MainVehiclePrefab.get(), point->position(), point->rotation());
    MainVehicle = copy ? copy->GetComponent<DrivableVehicle>() : nullptr;
    if (!copy) return;
    pool.AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent(this, &GarageManager::OnMainVehicleReturned));
    Debug::Log("Garage: the hero's car is parked at " + std::to_string(static_cast<int>(point->position().x)) + " " +
               std::to_string(static_cast<int>(point->position().z)));
}

void GarageManager::OnMainVehicleReturned(GameObject* vehicle) {
    if (MainVehicle && MainVehicle->gameObject() != vehicle) return;
    MainVehicle = nullptr;
    // Not from inside the pool's return: a moment later.
    if (isActiveAndEnabled()) Invoke("SpawnMainVehicle", RespawnDelay);
}

} // namespace game
