#pragma once
#include <memory>

#include "core/game.h"

namespace content {

struct NpcBodyTemplates;

// The robots that turn into cars: "RobotNPC" (a robot of the Transformer faction on the shared
// person body, with its transformation model and growing collider), its car form "RobotCar"
// (a DrivableCarForTransformer with a CarTransformer naming the robot, driven by
// "RobotCarController", interior "RobotCarInterior"), and the robot car's traffic driver
// "TransformerAutopilot". Returns the robot car's template.
platform::GameObject* BuildRobotCarTemplates(platform::Scene& scene, const NpcBodyTemplates& body);

// The robot hero's car form "RobotHeroCar": the robot car's body and controller
// ("RobotHeroCarController", interior "RobotHeroCarInterior") without a robot NPC of its own,
// as the robot riding in it is the hero. Built once.
platform::GameObject* BuildRobotHeroCarTemplate(platform::Scene& scene);

// The transformation model's animator: "SpeedMultipler" plays it forward (robot to car) or
// backward, while "Transformating" is set.
std::shared_ptr<platform::AnimatorController> RobotTransformationAnimator();

} // namespace content
