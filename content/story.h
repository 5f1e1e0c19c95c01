#pragma once
// The story's pieces in the "Game" scene: the three metro stations with their descent and
// ascent cutscenes and exit points, the metro's map panel, the cutscene panel, the dialogue
// panel, the tutorial's hints, and a meeting by the north station (a cutscene with the
// station's guide, then a dialogue).
#include "core/game.h"

namespace content {

// Where the meeting by the north station (the third) takes place: the hero walking out of the
// station comes to it, on the sidewalk east of the entrance, and the guide stands beside it.
constexpr int MeetingStation = 2;

// Builds them all; the HUD, the map and the quests' dialogue manager must be built already.
void BuildStory(platform::Scene& scene);

// The dialogue the meeting plays, a dialogue JSON text.
extern const char* const MeetingDialog;

} // namespace content
