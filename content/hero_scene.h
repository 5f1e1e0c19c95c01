#pragma once
#include "core/game.h"

namespace content {

// The "Game" scene's hero: its templates, the default hero at the city's spawn point, the
// hero's managers (PlayerManager, TargetManager with its crosshair) and the rewarded-help
// service the hero asks for stamina.
void BuildHeroAndManagers(platform::Scene& scene);

} // namespace content
