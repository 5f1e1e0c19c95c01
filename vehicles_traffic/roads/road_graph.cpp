/*
 * Turns graph edges into lane segments and draws a traveller's next edge. Car and sidewalk lanes
 * share LaneEnds, which joins the crossing shift, the lane normal and the spacer for both ends;
 * they differ only in the size of the shift and the lift. The class keeps no state: callers own
 * the points, the route and the sector index, and AddPoints must have filled that index before
 * FindClosestPoint can find anything.
 */
#include "vehicles_traffic/roads/road_graph.h"

#include "core/world/sector_manager.h"

namespace game {

namespace {

// Whether `from` has a link to `to`, and its spacer width.
const RoadLink* LinkTo(const RoadPoint& from, const RoadPoint& to) {
    for (const auto& link : from.RoadLinks)
        if (link && link->Link.get() == &to) return link.get();
    return nullptr;
}

void LaneEnds(const RoadPoint& from, const RoadPoint& to, int line, float lineSize, float shiftSize, float lift,
              Vector3& startLine, Vector3& endLine) {
    const Vector3 direction = (to.Point - from.Point).normalized();
    const Vector3 shiftTo = RoadGraph::CrossRoadShift(to, direction, shiftSize);
    const Vector3 shiftFrom = RoadGraph::CrossRoadShift(from, direction, shiftSize);
    float radiusTo = 1.0f;
    float radiusFrom = 1.0f;
    const Vector3 normalTo = RoadGraph::LineNormal(to, from, radiusTo);
    const Vector3 normalFrom = RoadGraph::LineNormal(from, to, radiusFrom);
    const float spacer = RoadGraph::CalculateSpacerLineWidth(from, to);
    // Half a width is taken off so that lanes are measured to their middle: with lineSize 4, lane
    // 1 lies 2 from the centre line and lane 2 lies 6.
    const float offset = lineSize * (static_cast<float>(line) - 0.5f);
    // The signs differ because each normal is seen from the opposite end. On an edge along +z,
    // normalTo points to -x and normalFrom to +x, so subtracting one and adding the other puts
    // both ends on the +x side, the right.
    endLine = to.Point - shiftTo - (normalTo * offset * radiusTo + normalTo * spacer) + Vector3::up * lift;
    startLine = from.Point + shiftFrom + (normalFrom * offset * radiusFrom + normalFrom * spacer) + Vector3::up * lift;
}

} // namespace

Vector3 RoadGraph::CrossRoadShift(const RoadPoint& p, const Vector3& direction, float shiftSize) {
    // For a car lane with lineSize 4, shiftSize is 8, so a crossing with a LineCount of 2 holds
    // the lane 16 back.
    if (p.RoadLinks.size() <= 2) return Vector3::zero;
    return direction * shiftSize * static_cast<float>(p.LineCount);
}

Vector3 RoadGraph::LineNormal(const RoadPoint& n, const RoadPoint& o, float& radius) {
    const Vector3 in = (n.Point - o.Point).normalized();
    if (n.RoadLinks.size() == 2 && n.RoadLinks[0] && n.RoadLinks[1] && n.RoadLinks[0]->Link && n.RoadLinks[1]->Link) {
        const RoadPoint& other = n.RoadLinks[0]->Link.get() == &o ? *n.RoadLinks[1]->Link : *n.RoadLinks[0]->Link;
        const Vector3 on = (other.Point - n.Point).normalized();
        // Both are unit vectors, so the difference is 0 on a straight road, where max keeps the
        // factor at 1, and about 1.41 at a right-angle bend, which is what keeps the lane's
        // distance from both edges.
        radius = std::max(1.0f, (in - on).magnitude());
        const Vector3 bisector = (in + on).normalized();
        // At a U-turn the bisector vanishes: the lanes keep the way in's side, at twice the
        // distance, instead of collapsing onto the point.
        if (bisector == Vector3::zero) return Vector3::Cross(in, Vector3::up);
        return Vector3::Cross(bisector, Vector3::up);
    }
    radius = 1.0f;
    return Vector3::Cross(in, Vector3::up);
}

float RoadGraph::CalculateSpacerLineWidth(const RoadPoint& from, const RoadPoint& to) {
    const RoadLink* forward = LinkTo(from, to);
    const RoadLink* backward = LinkTo(to, from);
    if (forward && backward) return (forward->SpacerLineWidth + backward->SpacerLineWidth) * 0.5f;
    if (forward) return forward->SpacerLineWidth;
    if (backward) return backward->SpacerLineWidth;
    return 0.0f;
}

void RoadGraph::CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int line, float lineSize,
                                Vector3& startLine, Vector3& endLine) {
    LaneEnds(from, to, line, lineSize, 2.0f * lineSize, LinePointUpShift, startLine, endLine);
}

void RoadGraph::CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line, float lineSize,
                                        Vector3& startLine, Vector3& endLine) {
    LaneEnds(from, to, line, lineSize, lineSize, 0.0f, startLine, endLine);
}

void RoadGraph::GetNextRoute(std::shared_ptr<RoadPoint>& from, std::shared_ptr<RoadPoint>& to, int& line) {
    if (!to) return;
    const auto& links = to->RoadLinks;
    const int count = static_cast<int>(links.size());
    if (count == 0) return;
    int i = Random::Range(0, count);
    // The upper bound is exclusive. A draw that leads back moves to the next link, wrapping round:
    // of 3 links, index 2 becomes 0. With a single link it wraps onto itself, which gives the turn
    // at a dead end.
    if (links[static_cast<std::size_t>(i)] && links[static_cast<std::size_t>(i)]->Link == from)
        i = (i + 1) % count;
    const std::shared_ptr<RoadLink>& chosen = links[static_cast<std::size_t>(i)];
    if (!chosen || !chosen->Link) return;
    // This must come first: from now keeps the reached point alive while to is overwritten, and
    // chosen is a reference into that point's links. The lane choice below also reads from as the
    // point just reached.
    from = to;
    to = chosen->Link;
    if (from->LineCount < to->LineCount || from->RoadLinks.size() != 2) line = Random::Range(1, to->LineCount + 1);
    else line = std::min(line, to->LineCount);
}

std::shared_ptr<RoadPoint> RoadGraph::BestDestinationPoint(const RoadPoint& point) {
    const auto& links = point.RoadLinks;
    if (links.empty()) return nullptr;
    const std::size_t i = links.size() < 2 ? 0 : static_cast<std::size_t>(Random::Range(0, static_cast<int>(links.size())));
    return links[i] ? links[i]->Link : nullptr;
}

void RoadGraph::AddPoints(const RoadPointArray& points, const SectorManager& sectors, SectorPoints& sectorToPoint,
                          std::vector<std::shared_ptr<RoadPoint>>& listPoints) {
    for (const auto& point : points) {
        if (!point) continue;
        listPoints.push_back(point);
        sectorToPoint[sectors.GetSector(point->Point)].push_back(point);
    }
}

std::shared_ptr<RoadPoint> RoadGraph::FindClosestPoint(const Vector3& pos, const SectorManager& sectors,
                                                       const SectorPoints& sectorToPoint) {
    // Only this one sector is searched, so a nearer point just across its border is not
    // considered.
    const auto found = sectorToPoint.find(sectors.GetSector(pos));
    if (found == sectorToPoint.end()) return nullptr;
    std::shared_ptr<RoadPoint> closest;
    float best = 0.0f;
    for (const auto& point : found->second) {
        const float distance = Vector3::Distance(pos, point->Point);
        if (!closest || distance < best) {
            closest = point;
            best = distance;
        }
    }
    return closest;
}

} // namespace game
