#pragma once
#include <string>

#include "core/game.h"
#include "vehicles_traffic/vehicles/vehicle_list.h"

namespace game {
class CarSpecific;
}

namespace content {

// The parked car: its template "Car" (a DrivableCar on four wheel colliders, with its status,
// sensor box, water sensor, fake wheels and markers), its driving controller "CarController",
// its interior "CarInterior", its wreck "CarWreck" and the vehicles' smoke, fire and blast.
// Returns the car's template.
platform::GameObject* BuildCarTemplates(platform::Scene& scene);
// The same car as another model (the model a quest or an achievement asks for is read from its
// interior), sharing the first car's controller, wreck and fire.
platform::GameObject* BuildCarTemplate(platform::Scene& scene, const std::string& name, const std::string& interiorName,
                                       game::VehicleList model);
game::CarSpecific* BuildCarInterior(platform::Scene& scene, const std::string& name, game::VehicleList model);

} // namespace content
