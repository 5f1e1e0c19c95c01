#pragma once
#include "core/game.h"

namespace content {

// The game scene's quests and achievements: the game-event manager reading the committed quest
// list, with the start-point, point and vehicle-point templates and the quest item template;
// the eleven achievements below it but the three collections; the countdown, the reward panel
// and the dialogue log; and the taxi the "Joy ride" quest asks for, parked at the kerb.
void BuildQuests(platform::Scene& scene);

} // namespace content
