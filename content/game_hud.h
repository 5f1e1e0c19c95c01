#pragma once
#include "core/game.h"

namespace game {
class WeaponController;
}

namespace content {

// The "Game" scene's HUD on "UI/Canvas": the HUD root (pausing, resuming), under "Game" the
// ammunition text and weapon picture of the hero's holder, the "Weapon" button that opens
// the weapon-choice panel and the "Pause" button; the panel "WeaponPanel" with a slot button
// per weapon slot ("Slot0".."Slot5") and "Close". Returns the weapon-choice panel.
platform::GameObject* BuildGameHud(platform::Scene& scene, game::WeaponController& heroHolder);

// The HUD's full panels beside "Game" on "UI/Canvas", opened one at a time by the canvas's
// panel manager: "Pause" (its title, "Resume", "Exit", the map page "Map/MiniMap"), "Win"
// with three stars and "Loose"; the "Pause" button under "Game" opens the pause panel. The
// canvas swaps to the build's language when it starts. Runs after the death screen, which
// gives the canvas its panel manager.
void BuildHudPanels(platform::Scene& scene);

} // namespace content
