#include "content/city/road_nets.h"

#include <string>

#include "content/city/city_places.h"
#include "vehicles_traffic/roads/node.h"
#include "vehicles_traffic/roads/road_map_preprocessor.h"

namespace content::city {

using namespace platform;
using game::Node;

namespace {

constexpr int kCarLanes = 2;        // two lanes each way
constexpr int kSidewalkLanes = 3;   // walkers keep to three lines of a sidewalk

float AvenueAt(int i) { return AvenueFirst + AvenueSpacing * static_cast<float>(i); }

Node* MakeNode(const std::string& name, Transform* parent, const Vector3& position, int lanes) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->set_position(position);
    Node* node = object->AddComponent<Node>();
    node->LineCount = lanes;
    return node;
}

} // namespace

std::vector<Node*> BuildVehicleNodes(Transform* parent) {
    Transform* group = GameObject::Create("VehicleNodes", parent)->transform();
    // Every crossing of the 9 x 9 avenues is on land: the avenue x = -400 lies east of the river
    // and z = -400 north of the shore.
    std::vector<Node*> nodes;
    for (int j = 0; j < AvenueCount; ++j)
        for (int i = 0; i < AvenueCount; ++i)
            nodes.push_back(MakeNode("Crossing_" + std::to_string(i) + "_" + std::to_string(j), group,
                                     Vector3(AvenueAt(i), 0.0f, AvenueAt(j)), kCarLanes));
    auto at = [&](int i, int j) { return nodes[static_cast<std::size_t>(j * AvenueCount + i)]; };
    // One direction each; the cure adds the way back.
    for (int j = 0; j < AvenueCount; ++j)
        for (int i = 0; i < AvenueCount; ++i) {
            if (i + 1 < AvenueCount) at(i, j)->AddLink(at(i + 1, j));
            if (j + 1 < AvenueCount) at(i, j)->AddLink(at(i, j + 1));
        }
    return nodes;
}

std::vector<Node*> BuildPedestrianNodes(Transform* parent) {
    Transform* group = GameObject::Create("PedestrianNodes", parent)->transform();
    // Corner c of crossing (i, j): c = sx + 2 sz with sx, sz = 0 on the -x, -z side.
    std::vector<Node*> nodes;
    for (int j = 0; j < AvenueCount; ++j)
        for (int i = 0; i < AvenueCount; ++i)
            for (int c = 0; c < 4; ++c) {
                const float dx = (c & 1) ? SidewalkOffset : -SidewalkOffset;
                const float dz = (c & 2) ? SidewalkOffset : -SidewalkOffset;
                nodes.push_back(MakeNode("Corner_" + std::to_string(i) + "_" + std::to_string(j) + "_" + std::to_string(c),
                                         group, Vector3(AvenueAt(i) + dx, SidewalkHeight, AvenueAt(j) + dz),
                                         kSidewalkLanes));
            }
    auto at = [&](int i, int j, int c) { return nodes[static_cast<std::size_t>((j * AvenueCount + i) * 4 + c)]; };
    for (int j = 0; j < AvenueCount; ++j)
        for (int i = 0; i < AvenueCount; ++i) {
            // The crosswalks: over the avenue along z (corners 0-1 and 2-3) and over the avenue
            // along x (corners 0-2 and 1-3).
            at(i, j, 0)->AddLink(at(i, j, 1));
            at(i, j, 2)->AddLink(at(i, j, 3));
            at(i, j, 0)->AddLink(at(i, j, 2));
            at(i, j, 1)->AddLink(at(i, j, 3));
            // The sidewalks along the block sides to the next crossing east and north.
            if (i + 1 < AvenueCount) {
                at(i, j, 1)->AddLink(at(i + 1, j, 0));
                at(i, j, 3)->AddLink(at(i + 1, j, 2));
            }
            if (j + 1 < AvenueCount) {
                at(i, j, 2)->AddLink(at(i, j + 1, 0));
                at(i, j, 3)->AddLink(at(i, j + 1, 1));
            }
        }
    return nodes;
}

RoadMapTexts WriteRoadMaps() {
    GameObject* root = GameObject::Create("RoadNets");
    GameObject* tool = GameObject::Create("RoadMapPreprocessor", root->transform());
    auto* preprocessor = tool->AddComponent<game::RoadMapPreprocessor>();
    RoadMapTexts texts;
    const std::vector<Node*> vehicle = BuildVehicleNodes(root->transform());
    game::RoadMapPreprocessor::CureNodes(vehicle);
    texts.vehicle = preprocessor->PrebuildRoadPoints(vehicle);
    const std::vector<Node*> pedestrian = BuildPedestrianNodes(root->transform());
    game::RoadMapPreprocessor::CureNodes(pedestrian);
    texts.pedestrian = preprocessor->PrebuildRoadPoints(pedestrian);
    Object::DestroyImmediate(root);
    return texts;
}

} // namespace content::city
