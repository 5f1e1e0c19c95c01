#pragma once
#include "core/game.h"

namespace content {

// The map and the screen marks of the "Game" scene: the map rig "MiniMapRig" with its camera
// looking down on the city's plane (layer "MiniMap"), the hero's arrow and view cone in the HUD
// corner "UI/Canvas/Game/MiniMap", the full map's touch area "UI/Canvas/Pause/Map/MiniMap"
// (a long press places the waypoint "UserMark", a tap clicks an icon), the places' icons
// (hospital, police, garage, shop, metro stations), and the screen marks' manager with its
// quest mark and the catalogue "quest", "kill", "pickup", "vehicle", "police".
void BuildHudMap(platform::GameObject* canvas);

} // namespace content
