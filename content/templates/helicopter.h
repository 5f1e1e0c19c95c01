#pragma once
#include "core/game.h"

namespace content {

// The helicopter: its template "Helicopter" (a DrivableHelicopter of 2 t with its blades,
// status, sensor box, water sensor and markers), its flight controller "HelicopterController"
// and its interior "HelicopterInterior" with the cockpit's cabin animator. Returns the
// helicopter's template.
platform::GameObject* BuildHelicopterTemplates(platform::Scene& scene);

} // namespace content
