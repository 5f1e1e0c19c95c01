/*
 * Keeps the chosen main vehicle across sessions as an item id in the profile. At start the id is
 * looked up in the catalogue and its prefab goes to the main respawner; a later choice is stored
 * first and then passed to the garage sensor, which decides when it can appear.
 */
#include "vehicles_traffic/garage/garage_manager.h"

#include <string>

#include "core/saved_data/base_profile.h"
#include "progression/items/game_item_vehicle.h"
#include "progression/items/items_manager.h"
#include "progression/respawners/controlable_object_respawner.h"
#include "vehicles_traffic/garage/garage_sensor.h"

namespace game {

GarageManager* GarageManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<GarageManager>();
    return instance_.get();
}

void GarageManager::Awake() { instance_ = this; }

void GarageManager::Start() { ResetVehicle(); }

void GarageManager::OnDestroy() {
    // A manager that woke later has taken the slot, so an older one being destroyed must not clear
    // it.
    if (instance_.get() == this) instance_ = nullptr;
}

void GarageManager::ResetVehicle() {
    // A damaged stored value reads as 0 (with the store's warning): the garage's own vehicle.
    const int id = BaseProfile::ResolveValue<int>(VehicleKey, 0);
    if (id == 0) return;
    ItemsManager* items = ItemsManager::Instance();
    // A missing items manager, an unknown id and an item of another kind all end as null here, so
    // one check below covers them.
    auto* vehicle = dynamic_cast<GameItemVehicle*>(items ? items->GetItem(id) : nullptr);
    if (!vehicle || !vehicle->VehiclePrefab) {
        Debug::LogWarning("GarageManager: the stored main vehicle " + std::to_string(id) +
                          " is no vehicle of the catalogue; the garage keeps its own");
        return;
    }
    if (!MainRespawner) {
        Debug::LogWarning("GarageManager without a main respawner");
        return;
    }
    MainRespawner->SetNewObject(vehicle->VehiclePrefab.get(), RespawnedObjectType::None, true);
}

void GarageManager::SetVehicle(GameItemVehicle* vehicle) {
    if (!vehicle || !vehicle->VehiclePrefab) return;
    // Compares prefabs, not ids: picking what the main respawner already holds changes neither the
    // profile nor the garage.
    if (MainRespawner && MainRespawner->ObjectPrefab.get() == vehicle->VehiclePrefab.get()) return;
    BaseProfile::StoreValue(vehicle->ID, VehicleKey);
    if (game::GarageSensor* sensor = GarageSensor.get()) sensor->SpawnNewVehicle(vehicle->VehiclePrefab.get());
    else Debug::LogWarning("GarageManager without a garage sensor: the new vehicle waits for the next start");
}

} // namespace game
