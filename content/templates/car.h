#pragma once
#include "core/game.h"

namespace content {

// The parked car: its template "Car" (a DrivableCar on four wheel colliders, with its status,
// sensor box, water sensor, fake wheels and markers), its driving controller "CarController",
// its interior "CarInterior", its wreck "CarWreck" and the vehicles' smoke, fire and blast.
// Returns the car's template.
platform::GameObject* BuildCarTemplates(platform::Scene& scene);

// Another car template of that kind under its own name, on the same controller, interior and
// wreck (built with the first car).
platform::GameObject* BuildCarTemplate(platform::Scene& scene, const char* name);

} // namespace content
