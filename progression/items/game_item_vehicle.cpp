/*
 * Feeds the shared vehicle maxima from each item's template and matches an item by its template
 * pointer.
 */
#include "progression/items/game_item_vehicle.h"

#include <algorithm>
#include <cmath>

#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

void GameItemVehicle::Init() {
    // Read on the template itself, which is never instanced for this.
    DrivableVehicle* vehicle = VehiclePrefab ? VehiclePrefab->GetComponent<DrivableVehicle>() : nullptr;
    if (!vehicle) {
        Debug::LogWarning("GameItemVehicle '" + ShopVariables.Name + "' has no vehicle template");
        return;
    }
    // Infinity or NaN is skipped, since an infinite maximum could not be displaced by a later
    // vehicle. Speeds 40, 65 and 50 leave 65.
    if (std::isfinite(vehicle->MaxSpeed)) maxSpeed = std::max(maxSpeed, vehicle->MaxSpeed);
    if (std::isfinite(vehicle->Acceleration)) maxAcceleration = std::max(maxAcceleration, vehicle->Acceleration);
}

bool GameItemVehicle::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    if (parametrs.empty()) return false;
    const auto* prefab = std::any_cast<GameObject*>(&parametrs[0]);
    return prefab && *prefab && *prefab == VehiclePrefab.get();
}

} // namespace game
