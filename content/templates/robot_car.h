#pragma once
#include "core/game.h"

namespace content {

struct NpcBodyTemplates;

// The robots that turn into cars: "RobotNPC" (a robot of the Transformer faction on the shared
// person body, with its transformation model and growing collider), its car form "RobotCar"
// (a DrivableCarForTransformer with a CarTransformer naming the robot, driven by
// "RobotCarController", interior "RobotCarInterior"), and the robot car's traffic driver
// "TransformerAutopilot". Returns the robot car's template.
platform::GameObject* BuildRobotCarTemplates(platform::Scene& scene, const NpcBodyTemplates& body);

} // namespace content
