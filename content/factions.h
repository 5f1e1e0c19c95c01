#pragma once
#include "core/game.h"

namespace content {

// The factions manager of the "Game" scene with the hero's starting standing and the NPC
// factions' relation table; its police sliders are set by the HUD when it has them.
void BuildFactions(platform::Scene& scene);

} // namespace content
