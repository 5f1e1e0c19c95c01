/*
 * Turns a net of linked nodes into a road map in two passes over shared member lists. WalkNodes
 * goes depth first, making a point for a node on entry and filling its links once the neighbours
 * have points; SplitLongLinks then puts extra points into stretches that are too long.
 * BuildRoadPoints empties the lists, runs both passes in that order and hands the points to a
 * RoadMap. CureNodes stands apart and changes the nodes themselves, so it has to run before a
 * build to affect it.
 */
#include "vehicles_traffic/roads/road_map_preprocessor.h"

#include <cmath>

namespace game {

namespace {

bool HasLinks(const Node* node) { return node && !node->NodeLinks.empty(); }

// The spacer width of a node's first link to the target, or 0.
float FirstWidth(const Node& node, const Node* target) {
    for (const NodeLink& link : node.NodeLinks)
        if (link.Link.get() == target) return link.SpacerLineWidth;
    return 0.0f;
}

float WidthOf(const RoadPoint& from, const RoadPoint& to) {
    for (const auto& link : from.RoadLinks)
        if (link && link->Link.get() == &to) return link->SpacerLineWidth;
    return 0.0f;
}

std::shared_ptr<RoadLink> MakeLink(const std::shared_ptr<RoadPoint>& to, float width) {
    auto link = std::make_shared<RoadLink>();
    link->Link = to;
    link->SpacerLineWidth = width;
    return link;
}

} // namespace

void RoadMapPreprocessor::CureNodes(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) {
        if (!node) continue;
        auto& links = node->NodeLinks;
        // Going down keeps the indices still to be visited valid after an erase. With the null
        // links gone, the loop below can use target without a test.
        for (std::size_t i = links.size(); i-- > 0;) {
            Node* target = links[i].Link.get();
            if (!target || target == node) links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (std::size_t i = 0; i < links.size(); ++i) {
            Node* target = links[i].Link.get();
            bool back = false;
            for (const NodeLink& other : target->NodeLinks) back = back || other.Link.get() == node;
            // Added to the target, never to this node, so `links` stays as it is.
            if (!back) target->NodeLinks.push_back({Ref<Node>(node), links[i].SpacerLineWidth});
        }
    }
}

void RoadMapPreprocessor::AddPoint(const std::shared_ptr<RoadPoint>& point) { points_.push_back(point); }

void RoadMapPreprocessor::WalkNodes(Node* start) {
    // The walk of a node walks each unused neighbour before filling the link to it; an explicit
    // stack of nodes with their next link keeps that order on nets of any size.
    struct Frame {
        Node* node;
        std::shared_ptr<RoadPoint> point;
        std::size_t next;
    };
    auto enter = [this](Node* node) {
        usedNodes_.insert(node);
        auto point = std::make_shared<RoadPoint>();
        point->Point = node->transform()->position();
        point->LineCount = node->LineCount;
        point->SpeedLimit = std::isinf(node->SpeedLimit) && node->SpeedLimit > 0 ? RoadPoint::NoSpeedLimit : node->SpeedLimit;
        point->RoadLinks.reserve(node->NodeLinks.size());
        AddPoint(point);
        nodeToPoints_[node] = point;
        nodeToPointsOrder_.emplace_back(node, point);
        return Frame{node, point, 0};
    };
    if (!start || usedNodes_.count(start) != 0 || !HasLinks(start)) return;
    std::vector<Frame> stack{enter(start)};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.node->NodeLinks.size()) {
            stack.pop_back();
            continue;
        }
        // `next` stays put when a neighbour is entered, so the same link is looked at again once
        // the neighbour's frame is gone, and is then filled. For A and B linked to each other: A
        // is entered, then B; B fills its link to A, whose point is already registered, and is
        // popped; A then fills its link to B.
        Node* target = frame.node->NodeLinks[frame.next].Link.get();
        if (target && usedNodes_.count(target) == 0 && HasLinks(target)) {
            stack.push_back(enter(target));   // `frame` is not used past this point
            continue;
        }
        const auto found = target ? nodeToPoints_.find(target) : nodeToPoints_.end();
        if (found == nodeToPoints_.end()) {
            Debug::LogWarning("Node '" + frame.node->gameObject()->name +
                              "' links to a node without links of its own; the link is left out");
        } else {
            frame.point->RoadLinks.push_back(MakeLink(found->second, FirstWidth(*frame.node, target)));
        }
        ++frame.next;
    }
}

void RoadMapPreprocessor::SplitLongLinks(const std::shared_ptr<RoadPoint>& rp) {
    if (!usedRPs_.insert(rp.get()).second) return;
    for (std::size_t i = 0; i < rp->RoadLinks.size(); ++i) {
        const std::shared_ptr<RoadPoint> t = rp->RoadLinks[i]->Link;
        // A target already handled has split this edge from its own side or found it short enough,
        // and points made here are registered at once, so an edge is not cut twice.
        if (usedRPs_.count(t.get()) != 0) continue;
        const float d = Vector3::Distance(t->Point, rp->Point);
        if (!(d > NodesMaxDistance)) continue;
        // For d = 120, k is 2 and the new points stand at 40 and 80, giving three stretches of 40.
        // A length of exactly 50 is left whole; 100 gives k = 2 and stretches of about 33.3.
        const int k = static_cast<int>(d / NodesMaxDistance);
        const Vector3 u = (t->Point - rp->Point).normalized();
        // Read before a link is replaced, because WidthOf finds a width by the neighbour's
        // address. Widths 2 and 4 give 3 along the whole chain, in both directions.
        const float w = (WidthOf(*t, *rp) + WidthOf(*rp, *t)) * 0.5f;
        std::shared_ptr<RoadPoint> previous;
        for (int j = 1; j <= k; ++j) {
            auto point = std::make_shared<RoadPoint>();
            point->Point = rp->Point + u * (d / static_cast<float>(k + 1)) * static_cast<float>(j);
            point->LineCount = rp->LineCount;
            point->SpeedLimit = RoadPoint::NoSpeedLimit;
            point->RoadLinks.resize(2);
            usedRPs_.insert(point.get());
            AddPoint(point);
            // Slot 0 leads back towards rp and slot 1 on towards t. Slot 1 stays null until the
            // next point is made, or until the step after the loops ties the last point to t.
            if (!previous) {
                point->RoadLinks[0] = MakeLink(rp, w);
                rp->RoadLinks[i] = MakeLink(point, w);
            } else {
                point->RoadLinks[0] = MakeLink(previous, w);
                previous->RoadLinks[1] = MakeLink(point, w);
            }
            previous = point;
        }
        for (auto& link : t->RoadLinks)
            if (link && link->Link == rp) {
                link = MakeLink(previous, w);
                break;
            }
        previous->RoadLinks[1] = MakeLink(t, w);
    }
}

RoadMap RoadMapPreprocessor::BuildRoadPoints(const std::vector<Node*>& nodes) {
    usedNodes_.clear();
    nodeToPoints_.clear();
    nodeToPointsOrder_.clear();
    points_.clear();
    for (Node* node : nodes) WalkNodes(node);
    usedRPs_.clear();
    // Goes through the node points, not points_, which grows while links are split.
    for (const auto& [node, point] : nodeToPointsOrder_) SplitLongLinks(point);
    RoadPointArray points(std::move(points_));
    points_.clear();
    nodeToPoints_.clear();
    nodeToPointsOrder_.clear();
    usedRPs_.clear();
    return RoadMap(std::move(points));
}

std::string RoadMapPreprocessor::PrebuildRoadPoints(const std::vector<Node*>& nodes) {
    if (nodes.empty()) return {};
    RoadMap map = BuildRoadPoints(nodes);
    serializedMap = RoadMap::Write(map.Points());
    return serializedMap;
}

} // namespace game
