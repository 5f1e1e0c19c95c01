/*
 * Picks a driver template for a car template by scanning the mixes in order, with the default
 * driver as the fallback.
 */
#include "vehicles_traffic/traffic/vehicle_drivers_weight.h"

#include "core/scenes/game_manager.h"
#include "vehicles_traffic/drivers/dummy_driver.h"

namespace game {

DummyDriver* VehicleDriversWeight::GetVehicleDriver(GameObject* vehicle) const {
    for (const VehicleDistribution& entry : VehicleDistributions) {
        if (entry.Vehicle.get() != vehicle) continue;
        if (GameObject* drawn = entry.Distribution.GetRandomPrefab())
            if (DummyDriver* driver = drawn->GetComponent<DummyDriver>()) return driver;
        // The first matching entry decides: when its draw fails, a later entry for the same car is
        // not tried.
        break;
    }
    if (GameManager::ShowDebugs)
        Debug::Log("Driver for '" + (vehicle ? vehicle->name : std::string("null")) + "' not find");
    return DefaultDriver.get();
}

} // namespace game
