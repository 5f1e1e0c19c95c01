#pragma once
#include "core/game.h"

namespace content {

// The robot hero "RobotHero": the hero's body as a robot that turns into a car ("RobotHeroCar")
// and back when the player presses the action button, its transformation model and the
// collider that grows with it; the HUD offers the transformation button on foot and in the
// car form's panel. The robot suit item switches the hero into it. Needs the hero's template
// and the driver status of his seat ("PlayerDriverStatus") built first.
platform::GameObject* BuildRobotHeroTemplate(platform::Scene& scene);

} // namespace content
