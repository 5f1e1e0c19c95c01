#pragma once
#include "core/game.h"

namespace content {

// The parked car: its template "Car" (a DrivableCar on four wheel colliders, with its status,
// sensor box, water sensor, fake wheels and markers), its driving controller "CarController",
// its interior "CarInterior", its wreck "CarWreck" and the vehicles' smoke, fire and blast.
// Returns the car's template.
platform::GameObject* BuildCarTemplates(platform::Scene& scene);

} // namespace content
