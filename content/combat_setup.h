#pragma once
#include "core/game.h"

namespace content {

// The "Game" scene's damage services: the explosion effect player, the blood and sparks hit
// effects, the shot effects, the pooled explosion template "Explosion", the pick-up manager with the drop
// templates, the NPC templates and the water of the sea and the river.
void BuildCombatSetup(platform::Scene& scene);

} // namespace content
