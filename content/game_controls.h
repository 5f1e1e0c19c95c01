#pragma once
#include "core/game.h"

namespace content {

// The "Game" scene's on-screen controls under "UI/Canvas/Game/Controls": the control panel
// manager beside its menu switcher, and one panel per kind the game asks for:
//  - "Character", the hero's panel of two sub-panels, "OnGroundControls" (index 0) and
//    "FlyControls" (index 1), each with the movement stick, the view's touch pad, the fire
//    area (the aim stick, "Aim" and "Fire") and the hero's buttons;
//  - "Car", "Moto", "Bike", "Tank", "Copter" and "Mech", hidden until a vehicle of that
//    kind is driven, each with its sticks, axis buttons and get-out button.
// The hero's HUD links (the rope, sprint, fly and kick buttons) are set on the scene's hero.
// Needs the HUD's "Game" panel and the hero to be built first.
void BuildGameControls(platform::Scene& scene);

} // namespace content
