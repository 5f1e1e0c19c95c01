#pragma once
#include <string>

#include "content/templates/vehicle_wrecks.h"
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
// What sets one kind of car apart from another: its size, weight, top speed and health, and
// the name of its wreck's template (built on first use with the car's shape).
struct CarKind {
    CarShape Shape;
    float Mass = 1200.0f;
    float MaxSpeed = 100.0f;   // km/h
    float Health = 200.0f;
    std::string WreckName = "CarWreck";
};

// The same car as another model (the model a quest or an achievement asks for is read from its
// interior), sharing the first car's controller, wreck and fire.
platform::GameObject* BuildCarTemplate(platform::Scene& scene, const std::string& name, const std::string& interiorName,
                                       game::VehicleList model);
// Another kind of car: its own size, weight, top speed, health and wreck.
platform::GameObject* BuildCarTemplate(platform::Scene& scene, const std::string& name, const std::string& interiorName,
                                       game::VehicleList model, const CarKind& kind);
game::CarSpecific* BuildCarInterior(platform::Scene& scene, const std::string& name, game::VehicleList model);
game::CarSpecific* BuildCarInterior(platform::Scene& scene, const std::string& name, game::VehicleList model,
                                    const CarShape& shape);

} // namespace content
