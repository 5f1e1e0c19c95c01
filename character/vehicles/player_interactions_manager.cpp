#include "character/vehicles/player_interactions_manager.h"

#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<PlayerInteractionsManager>();
    return instance_.get();
}

void PlayerInteractionsManager::Awake() { instance_ = this; }

void PlayerInteractionsManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

bool PlayerInteractionsManager::IsDrivingAVehicle() const {
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    return vehicle && vehicle->controller && vehicle->controller->isActiveAndEnabled();
}

void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol) {
    (void)isRaggdol;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!vehicle || !inVehicle) return;
    vehicle->GetOut();
    inVehicle = false;
    sitInVehicle = false;
}

} // namespace game
