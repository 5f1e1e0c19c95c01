#pragma once
// The projectiles the launchers fire, the blast they set off and the launchers themselves.
#include "core/game.h"

namespace content {

// The scene's "Explosion" template (a grenade-sized blast), built on first use.
platform::GameObject* ExplosionTemplate(platform::Scene& scene);

// The projectile templates, built on first use: "Rocket" (straight, with lingering smoke),
// "Grenade" (lobbed under gravity), "EnergyBall" (straight, energy damage) and
// "HomingRocket" (climbs, then follows its target). Returns the named one, or none.
platform::GameObject* ProjectileTemplate(platform::Scene& scene, const char* name);

// The launcher templates: "RPG" fires rockets, "Launcher" lobs grenades.
platform::GameObject* BuildRpgTemplate(platform::Scene& scene);
platform::GameObject* BuildGrenadeLauncherTemplate(platform::Scene& scene);

} // namespace content
