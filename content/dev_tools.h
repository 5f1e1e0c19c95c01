#pragma once
#include "core/game.h"

namespace content {

// The "Game" scene's developer tools, in development builds only (nothing in a release
// build): the cheat panel "UI/Canvas/CheatPanel" with a button per cheat, and the kill key
// with its button "UI/Canvas/KillButton".
void BuildDevTools(platform::Scene& scene);

} // namespace content
