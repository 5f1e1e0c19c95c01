#pragma once
#include "core/game.h"

namespace content {

// The scene side of the scripted quests: the delivery's door, the skull, the boss's respawner
// and his quest script, and the smugglers' boat with its points, obstacles, jetty and pirates.
void BuildScriptedQuests(platform::Scene& scene);

} // namespace content
