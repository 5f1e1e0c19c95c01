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

// The scripted quests. "Special delivery" and "Find the skull" on the west sidewalk of the
// avenue x = -300 in the south-west, walked from south to north: the delivery's point, then
// the door that opens once the delivery is done, then the skull's start across the avenue.
constexpr float DeliveryX = -305.5f;   // the sidewalk's centre line
constexpr platform::Vector3 DeliveryStart(DeliveryX, 0.15f, -258.0f);
constexpr platform::Vector3 DeliveryPoint(DeliveryX, 0.15f, -250.0f);
constexpr platform::Vector3 DeliveryDoor(DeliveryX, 1.5f, -243.0f);   // the centre of the door's trigger
constexpr platform::Vector3 SkullStart(-294.5f, 0.15f, -215.0f);
constexpr platform::Vector3 SkullPoint(-294.5f, 0.15f, -232.0f);
// "Kill the boss" on the sidewalk east of the avenue x = 400 in the north-east corner, where
// the boss waits until the quest sends for him (out of the way of the city's other places,
// so his placing changes nothing there).
constexpr platform::Vector3 BossStart(405.5f, 0.15f, 415.0f);
constexpr platform::Vector3 BossHideout(405.5f, 0.15f, 440.0f);
constexpr platform::Vector3 Boss(405.5f, 0.15f, 452.0f);
constexpr platform::Vector3 BossGetAway(405.5f, 0.15f, 405.5f);
// "Eliminate contrabandists" at the east pier: the boat lies at its east side and sails out
// east to the smugglers' jetty off the city's south-east corner, where it waits for the
// pirates to fall.
constexpr platform::Vector3 SmugglersStart(250.0f, 0.0f, -455.0f);
constexpr platform::Vector3 Boarding(254.5f, 0.0f, -480.0f);
constexpr platform::Vector3 Ship(261.0f, -0.3f, -480.0f);
constexpr int ShipPointCount = 6;
constexpr platform::Vector3 ShipPoints[ShipPointCount] = {
    Ship, platform::Vector3(300.0f, -0.3f, -492.0f), platform::Vector3(340.0f, -0.3f, -495.0f),
    platform::Vector3(380.0f, -0.3f, -490.0f), platform::Vector3(430.0f, -0.3f, -482.0f),
    platform::Vector3(455.0f, -0.3f, -470.0f)};
constexpr platform::Vector3 Jetty(466.0f, -0.5f, -470.0f);   // its deck's top is y = 0
constexpr int PirateCount = 2;
constexpr platform::Vector3 Pirates[PirateCount] = {platform::Vector3(464.0f, 0.0f, -468.0f),
                                                    platform::Vector3(468.0f, 0.0f, -471.0f)};
} // namespace quest_places

// Builds the net under a new root object; returns the maker's object.
platform::GameObject* BuildQuestNet();

// Converts the net into the quest list (the objects are destroyed again).
std::vector<std::shared_ptr<game::Qwest>> QuestNetQwests();
// The quest list's text as the tool writes it.
std::string WriteQuestList();

} // namespace content
