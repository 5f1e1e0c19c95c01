#include "vehicles_traffic/garage/garage_manager.h"

#include "core/pool/pool_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

void GarageManager::Start() {
    if (!MainVehiclePrefab) {
        Debug::LogWarning("GarageManager without a vehicle template");
        return;
    }
    Transform* point = SpawnPoint ? SpawnPoint.get() : transform();
    GameObject* copy = PoolManager::Instance().GetFromPool(MainVehiclePrefab.get(), point->position(), point->rotation());
    MainVehicle = copy ? copy->GetComponent<DrivableVehicle>() : nullptr;
}

} // namespace game
