#pragma once
#include "core/game.h"

namespace content {

// The game scene's quests and achievements: the game-event manager reading the committed quest
// list, with the start-point, point and vehicle-point templates and the quest item template;
// the eleven achievements below it but the three collections; the countdown, the reward panel
// and the dialogue log; and the taxi the "Joy ride" quest asks for, parked at the kerb.
void BuildQuests(platform::Scene& scene);

// The game's achievements as components under `manager` (the game's manager, or the menu's
// template of it).
void BuildAchievements(platform::Transform* manager);
// The achievement lists' line template "AchievementLine".
platform::GameObject* BuildAchievementLineTemplate(platform::Scene& scene);
// The menu's achievement list on `page`: the game's achievements from a template of the
// game-event manager, with the progress saved by earlier games.
void BuildMenuAchievementList(platform::Scene& scene, platform::Transform* page);

} // namespace content
