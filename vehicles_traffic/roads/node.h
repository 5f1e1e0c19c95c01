#pragma once
// The editor's form of a road graph: one Node per vertex on a scene object, linked to its
// neighbours. RoadMapPreprocessor turns a net of nodes into a road map.
#include <limits>
#include <vector>

#include "core/game.h"

namespace game {

class Node;

// One link of a node to a neighbour.
struct NodeLink {
    Ref<Node> Link;
    float SpacerLineWidth = 0.0f;   // sideways offset of the edge's lanes (a median)
};

class Node : public Behaviour {
    COMPONENT(Node)
public:
    // editor values
    int LineCount = 1;                                          // lanes per direction leaving here
    float SpeedLimit = std::numeric_limits<float>::infinity();  // km/h; infinity: none
    float DebugSize = 10.0f;
    Color DebugColor = Color(1.0f, 0.92f, 0.016f, 0.5f);
    std::vector<Ref<Node>> Links;                               // the older form of links
    std::vector<NodeLink> NodeLinks;

    // Links this node to `other` with the spacer width (one direction only).
    void AddLink(Node* other, float spacerLineWidth = 0.0f) { NodeLinks.push_back({Ref<Node>(other), spacerLineWidth}); }
};

} // namespace game
