#pragma once
// The advertising side of the scenes, as the editor sets it up: the host bridge and the
// legacy ad controller (both kept across scenes), the rewarded helps with their questions,
// the HUD's ad timers, the free-gift panel, the HUD's native ad, the free-gems button, the
// pause menu's offers, and in the menu the privacy dialog and the channel's buttons.
#include "core/game.h"

namespace content {

// The bridge "ADManager" and the controller "AdsController", in any scene (a later copy
// removes itself).
void BuildAdBridge(platform::Scene& scene);
// The rewarded-help manager with one help of each kind under it; returns its object.
platform::GameObject* BuildHelpfulAds(platform::Scene& scene);
// The game scene's ad panels, timers and offers (after the HUD and the vehicle places).
void BuildGameAds(platform::Scene& scene);
// The menu's privacy dialog and channel buttons.
void BuildMenuAds(platform::Scene& scene);

} // namespace content
