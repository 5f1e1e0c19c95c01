#pragma once
// The demo city's road graphs as the editor's node nets ("VehicleNodes": the avenues' centre
// lines, a node at every crossing; "PedestrianNodes": the sidewalks' centre lines, a node at each
// corner of every crossing, with crosswalks between the corners), and the road maps the
// preprocessor writes from them. The two texts are committed under assets/ and read by the
// traffic manager; the road-map tool writes them again when the layout changes.
#include <string>
#include <vector>

#include "core/game.h"

namespace game {
class Node;
}

namespace content::city {

// The resource paths of the two road maps (assets/roads/*.json).
inline constexpr const char* VehicleRoadMapAsset = "roads/VehicleRoadMap";
inline constexpr const char* PedestrianRoadMapAsset = "roads/PedestrianRoadMap";

// The lane widths the traffic manager uses on these maps: the avenues' lanes, and the spacing
// of the walkers' lanes on a sidewalk.
inline constexpr float RoadLaneWidth = 2.0f;
inline constexpr float SidewalkLaneWidth = 0.3f;

// The nets under `parent`, each in its own group; their nodes in the order the tool walks them.
std::vector<game::Node*> BuildVehicleNodes(platform::Transform* parent);
std::vector<game::Node*> BuildPedestrianNodes(platform::Transform* parent);

struct RoadMapTexts {
    std::string vehicle;
    std::string pedestrian;
};
// Builds both nets in the current scene, cures them, converts them and removes them again.
RoadMapTexts WriteRoadMaps();

} // namespace content::city
