#pragma once
#include "core/game.h"

namespace content {

// The "Game" scene's PointSoundManager: the pooled sound objects and one clip per kind of
// one-shot sound the game plays at a point (hits, kicks, crashes, landings, the rope, pick-ups).
void BuildPointSounds(platform::Scene& scene);

} // namespace content
