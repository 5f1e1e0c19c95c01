#pragma once
// The editor-time conversion of node nets into road maps: the links are made symmetric
// (CureNodes), every node becomes a point, links longer than NodesMaxDistance are split by
// points in between, and the points are written as the road-map text.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vehicles_traffic/roads/node.h"
#include "vehicles_traffic/roads/road_map.h"

namespace game {

class RoadMapPreprocessor : public Behaviour {
    COMPONENT(RoadMapPreprocessor)
public:
    // Links longer than this are split.
    static constexpr float NodesMaxDistance = 50.0f;

    // editor value: the text of the last conversion
    std::string serializedMap;

    // Drops every link of a node that leads nowhere or to the node itself (from the last down),
    // and gives every remaining link that its target does not return a link back with the same
    // spacer width.
    static void CureNodes(const std::vector<Node*>& nodes);

    // The road map of a net: the points of the nodes that have links, in the order the walk
    // meets them (a node's neighbours before its links are filled), then the points that split
    // the long links. An empty map for no nodes. Links to a node without links of its own (a net
    // that was not cured) are left out with a warning.
    RoadMap BuildRoadPoints(const std::vector<Node*>& nodes);
    // The same as road-map text; an empty text for no nodes.
    std::string PrebuildRoadPoints(const std::vector<Node*>& nodes);

private:
    void WalkNodes(Node* start);
    void SplitLongLinks(const std::shared_ptr<RoadPoint>& rp);
    void AddPoint(const std::shared_ptr<RoadPoint>& point);

    // The points in the order made, the nodes walked, the points split, and each node's point.
    std::vector<std::shared_ptr<RoadPoint>> points_;
    std::unordered_set<const Node*> usedNodes_;
    std::unordered_set<const RoadPoint*> usedRPs_;
    std::vector<std::pair<const Node*, std::shared_ptr<RoadPoint>>> nodeToPointsOrder_;
    std::unordered_map<const Node*, std::shared_ptr<RoadPoint>> nodeToPoints_;
};

} // namespace game
