#pragma once
// The vertices and edges of the two traffic graphs (car lanes and sidewalks), as the road-map
// assets store them.
#include <cstdint>
#include <limits>
#include <memory>

#include "core/game.h"

namespace game {

class RoadLink;

// One vertex of a road graph. Every link has a reverse link on its neighbour; points are shared
// by the map's array and by the links that lead to them. Nothing changes a point after loading.
class RoadPoint {
public:
    // The largest single-precision value: no speed limit.
    static constexpr float NoSpeedLimit = std::numeric_limits<float>::max();

    Vector3 Point;                                   // world position
    Array<std::shared_ptr<RoadLink>> RoadLinks;      // links to the neighbours
    std::int32_t LineCount = 1;                      // lanes per direction on the links leaving here
    float SpeedLimit = NoSpeedLimit;                 // cruise-speed cap near this point, km/h
};

// One directed half of an edge.
class RoadLink {
public:
    std::shared_ptr<RoadPoint> Link;                 // the neighbour
    float SpacerLineWidth = 0.0f;                    // sideways offset of all lanes of the edge (a median)
};

using RoadPointArray = Array<std::shared_ptr<RoadPoint>>;

// Registers the graph types under the names the road-map text uses ("Game.Traffic.RoadPoint",
// "Game.Traffic.RoadLink" and the array "Game.Traffic.RoadPoint[]"); once per process.
void RegisterRoadTypes();

} // namespace game
