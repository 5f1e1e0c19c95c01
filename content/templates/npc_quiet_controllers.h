#pragma once
// The quiet controllers of the city's person NPCs: "NpcSimpleController" (stand, turn, walk
// to a point) and "NpcPedestrianController" (walk the sidewalks), each with its obstacle
// sensor in front of the NPC, and the animator state
// machine they install on the NPC ("Idle", and "Walk" while the bool "Walk" is set, whose
// root motion carries the NPC at WalkSpeed).
#include "core/game.h"

namespace game {
class BaseControllerNPC;
}

namespace content {

// Metres per second of the quiet walk.
constexpr float NpcWalkSpeed = 1.4f;

// The state machine of a quiet NPC.
std::shared_ptr<platform::AnimatorController> BuildNpcQuietAnimator();

game::BaseControllerNPC* BuildNpcSimpleControllerTemplate(platform::Scene& scene);
game::BaseControllerNPC* BuildNpcPedestrianControllerTemplate(platform::Scene& scene);

} // namespace content
