#pragma once
#include "core/game.h"

namespace content {

// The "Game" scene's shot effects: the weapon manager with its muzzle flash light and the
// muzzle bursts per shot kind, and the bullet and energy trace emitters.
void BuildShotEffects(platform::Scene& scene);

} // namespace content
