#pragma once
#include "core/game.h"

namespace content {

// The "Game" scene's death screen, given to the hero-death manager on "RessurectPoints":
// the HUD's panel switcher on "UI/Canvas", which opens the HUD panel "Game" first and the
// dead panel "DeadPanel" for the death sequence (the black screen and the message are the
// manager's), and the table of special ragdolls: a hero or a person killed by an explosion
// falls as the charred body "BurntRagdoll". Needs the HUD and the death manager built first.
void BuildDeathScreen(platform::Scene& scene);

} // namespace content
