#pragma once
// Which visible driver sits in which traffic car: a driver mix per car template, and a default.
#include <vector>

#include "core/game.h"
#include "vehicles_traffic/traffic/prefab_distribution.h"

namespace game {

class DummyDriver;

class VehicleDriversWeight : public Behaviour {
    COMPONENT(VehicleDriversWeight)
public:
    struct VehicleDistribution {
        Ref<GameObject> Vehicle;            // a car template
        PrefabDistribution Distribution;    // dummy driver templates
    };

    // editor values
    Ref<DummyDriver> DefaultDriver;
    std::vector<VehicleDistribution> VehicleDistributions;

    // A driver template drawn from the first mix of this car template; DefaultDriver when the
    // template has no mix or the drawn template is no dummy driver (logged as "Driver for '" +
    // name + "' not find" while debug messages are on).
    DummyDriver* GetVehicleDriver(GameObject* vehicle) const;
};

} // namespace game
