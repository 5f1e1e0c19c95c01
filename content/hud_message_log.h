#pragma once
#include "core/game.h"

namespace content {

// The HUD's message log "UI/Canvas/Game/MessageLog": money, ammunition, health, items and quest
// lines, one after another, under the top centre of the screen.
void BuildHudMessageLog(platform::Scene& scene);

} // namespace content
