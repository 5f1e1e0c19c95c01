#pragma once
#include "core/game.h"

namespace content::city {

// The people the demo city keeps in place: respawners of NPC templates at fixed points (the
// passer-by on the hero's sidewalk north of the spawn point).
void BuildDemoPeople(platform::Scene& scene);

} // namespace content::city
