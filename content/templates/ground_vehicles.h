#pragma once
// The city's vehicles that are not cars, each with its controller, interior, wheels or
// tracks, entry points and gun: "Motorcycle", "Bicycle" and "Tank". Each builder makes its
// templates once per scene and returns the vehicle's template.
#include "core/game.h"

namespace content {

platform::GameObject* BuildMotorcycleTemplates(platform::Scene& scene);
platform::GameObject* BuildBicycleTemplates(platform::Scene& scene);
platform::GameObject* BuildTankTemplates(platform::Scene& scene);

} // namespace content
