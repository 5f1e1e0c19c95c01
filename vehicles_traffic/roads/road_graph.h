#pragma once
// Lane geometry and route choice on a road graph, shared by the traffic manager, its drivers and
// the pedestrians. Lanes run on the right of the direction of travel, lane 1 nearest the centre
// line; at a bend point the offset follows the bisector and widens; at a crossing (a point of
// more than 2 links) the lane stops short of the centre.
#include <memory>
#include <unordered_map>
#include <vector>

#include "vehicles_traffic/roads/road_point.h"

namespace game {

class SectorManager;

class RoadGraph {
public:
    // The car lanes' lift above the graph.
    static constexpr float LinePointUpShift = 0.5f;

    // The ends of car lane `line` (1..LineCount) on the edge from `from` to `to`, for lanes
    // `lineSize` wide: a crossing end is shifted in along the edge by 2 × lineSize per lane of
    // that crossing, and both ends are lifted by LinePointUpShift.
    static void CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int line, float lineSize,
                                Vector3& startLine, Vector3& endLine);
    // The same for a sidewalk lane: a crossing end is shifted by lineSize per lane, no lift.
    static void CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line, float lineSize,
                                        Vector3& startLine, Vector3& endLine);

    // The shift of end p along the edge's direction: direction × shiftSize × p's lane count at
    // a crossing, else zero.
    static Vector3 CrossRoadShift(const RoadPoint& p, const Vector3& direction, float shiftSize);
    // The lane normal of end n seen from the opposite end o, with its radius factor: at a point
    // of 2 links, the normal of the bisector of the way in and the way on, widened by
    // max(1, |a - b|); at a U-turn point (the two ways opposite) the normal of the way in, widened
    // by 2; otherwise the normal of the way in, unwidened.
    static Vector3 LineNormal(const RoadPoint& n, const RoadPoint& o, float& radius);
    // The mean spacer width of the edge's two directions, the one that exists, or 0.
    static float CalculateSpacerLineWidth(const RoadPoint& from, const RoadPoint& to);

    // Moves a traveller that reached `to` on to its next edge: a random link of `to`, never
    // straight back unless `to` is a dead end; the lane is kept (capped at the new end's lane
    // count) along a plain point of 2 links whose lane count does not grow, else drawn afresh.
    // A `to` without links (a damaged map) leaves everything as it was.
    static void GetNextRoute(std::shared_ptr<RoadPoint>& from, std::shared_ptr<RoadPoint>& to, int& line);
    // A fresh traveller's next point: the only link's target, else a random link's; none for a
    // point without links.
    static std::shared_ptr<RoadPoint> BestDestinationPoint(const RoadPoint& point);

    // The points of a graph filed by the sector they stand in (-1: outside the grid).
    using SectorPoints = std::unordered_map<int, std::vector<std::shared_ptr<RoadPoint>>>;
    // Appends each point to `listPoints` and to its sector's list in `sectorToPoint`.
    static void AddPoints(const RoadPointArray& points, const SectorManager& sectors, SectorPoints& sectorToPoint,
                          std::vector<std::shared_ptr<RoadPoint>>& listPoints);
    // The point nearest to pos among those filed under pos's own sector (the first of equals);
    // none when that sector has none.
    static std::shared_ptr<RoadPoint> FindClosestPoint(const Vector3& pos, const SectorManager& sectors,
                                                       const SectorPoints& sectorToPoint);
};

} // namespace game
