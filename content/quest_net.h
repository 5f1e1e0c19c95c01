#pragma once
// The demo city's quests as authoring nodes: a maker under an (inactive) game-event manager,
// the quest container, one node per quest and one task node per task. The quest-list tool
// converts it into the committed quest list; the game reads only the list.
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/math/vector3.h"

namespace game {
class Qwest;
}

namespace content {

inline constexpr const char* QwestListAsset = "quests/QwestList";

// The places of the demo's quests, in the north-east: along the sidewalk on the north side of
// the avenue z = 300 between the avenues x = 200 and x = 300, from west to east (the city's
// second quest start place, QuestStarts[1], is on it).
namespace quest_places {
constexpr float WalkZ = 305.5f;   // the sidewalk's centre line, clear of its lamp posts
constexpr platform::Vector3 MorningRunStart(214.0f, 0.15f, WalkZ);
constexpr platform::Vector3 MorningRunPoint(226.0f, 0.15f, WalkZ);
constexpr platform::Vector3 AgainstTheClockStart(232.0f, 0.15f, WalkZ);
constexpr platform::Vector3 AgainstTheClockPoint(-400.0f, 0.15f, -400.0f);
constexpr platform::Vector3 JoyRideStart(244.0f, 0.15f, WalkZ);
constexpr platform::Vector3 Taxi(254.0f, 0.0f, 302.6f);   // parked at the kerb below the sidewalk, facing east
constexpr platform::Vector3 JoyRidePoint(274.0f, 0.0f, 302.6f);
constexpr platform::Vector3 ErrandStart(232.0f, 0.15f, 294.5f);   // across the avenue
constexpr platform::Vector3 CleanSweepStart(268.0f, 0.15f, 294.5f);
constexpr platform::Vector3 CleanSweepPoint(250.0f, 0.15f, WalkZ);
} // namespace quest_places

// Builds the net under a new root object; returns the maker's object.
platform::GameObject* BuildQuestNet();

// Converts the net into the quest list (the objects are destroyed again).
std::vector<std::shared_ptr<game::Qwest>> QuestNetQwests();
// The quest list's text as the tool writes it.
std::string WriteQuestList();

} // namespace content
