#pragma once
// The player's progress in the game scene: the saved values and the level thresholds (made
// before anything reads a value), and the hero's meters on the HUD with the upgrade screen.
#include "core/game.h"

namespace content {

// PlayerInfoManager (it outlives the scene; a later scene's copy removes itself) and
// LevelManager. Call first, so that they wake before every reader of a value.
void BuildPlayerValues(platform::Scene& scene);

// The hero's health bar and stamina counter on "UI/Canvas/Game", and the upgrade screen
// "UI/Canvas/Upgrades" (hidden) with its UpgradeManager. Call after the hero and the HUD.
void BuildProgressDisplays(platform::Scene& scene);

} // namespace content
