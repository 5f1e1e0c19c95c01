// The editor-time conversion of node nets: the cure, the walk and the split of long links.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/roads/road_map_preprocessor.h"

namespace {

using namespace game;
using platform::GameObject;
using platform::Vector3;

class RoadMapPreprocessorTest : public fixtures::EngineTest {
protected:
    Node* MakeNode(const Vector3& at, int lanes = 1) {
        GameObject* object = GameObject::Create("Node" + std::to_string(nodes.size()));
        object->transform()->set_position(at);
        Node* node = object->AddComponent<Node>();
        node->LineCount = lanes;
        nodes.push_back(node);
        return node;
    }
    RoadMapPreprocessor* Preprocessor() {
        return GameObject::Create("Preprocessor")->AddComponent<RoadMapPreprocessor>();
    }
    std::vector<Node*> nodes;
};

const RoadLink* LinkTo(const RoadPoint& from, const RoadPoint* to) {
    for (const auto& link : from.RoadLinks)
        if (link->Link.get() == to) return link.get();
    return nullptr;
}

// The cure drops links to nowhere and to the node itself and adds the missing ways back with the
// same width; the links are then symmetric.
TEST_F(RoadMapPreprocessorTest, CureMakesLinksSymmetric) {
    Node* a = MakeNode({0, 0, 0});
    Node* b = MakeNode({0, 0, 10});
    Node* c = MakeNode({10, 0, 10});
    a->AddLink(b, 1.0f);
    a->AddLink(a);
    a->AddLink(nullptr);
    b->AddLink(c, 2.0f);
    c->AddLink(b, 2.0f);
    RoadMapPreprocessor::CureNodes(nodes);
    ASSERT_EQ(a->NodeLinks.size(), 1u);
    EXPECT_EQ(a->NodeLinks[0].Link.get(), b);
    ASSERT_EQ(b->NodeLinks.size(), 2u);
    EXPECT_EQ(b->NodeLinks[1].Link.get(), a);
    EXPECT_FLOAT_EQ(b->NodeLinks[1].SpacerLineWidth, 1.0f);
    EXPECT_EQ(c->NodeLinks.size(), 1u);
}

// Nodes become points in the walk's order (a neighbour before the links are filled), carrying
// their lanes and speed limit (none for infinity); a node without links is no point.
TEST_F(RoadMapPreprocessorTest, WalkTurnsNodesIntoPoints) {
    Node* a = MakeNode({0, 0, 0}, 2);
    Node* b = MakeNode({0, 0, 10});
    Node* c = MakeNode({0, 0, 20});
    MakeNode({0, 0, 30});   // alone
    b->SpeedLimit = 40.0f;
    a->AddLink(b, 0.5f);
    b->AddLink(c);
    RoadMapPreprocessor::CureNodes(nodes);
    RoadMap map = Preprocessor()->BuildRoadPoints(nodes);
    ASSERT_EQ(map.Points().size(), 3u);
    const auto& p = map.Points();
    EXPECT_EQ(p[0]->Point, Vector3(0, 0, 0));
    EXPECT_EQ(p[1]->Point, Vector3(0, 0, 10));
    EXPECT_EQ(p[2]->Point, Vector3(0, 0, 20));
    EXPECT_EQ(p[0]->LineCount, 2);
    EXPECT_EQ(p[0]->SpeedLimit, RoadPoint::NoSpeedLimit);
    EXPECT_EQ(p[1]->SpeedLimit, 40.0f);
    ASSERT_EQ(p[1]->RoadLinks.size(), 2u);
    EXPECT_EQ(p[1]->RoadLinks[0]->Link, p[2]);   // b's own link first, the cure's way back after
    EXPECT_EQ(p[1]->RoadLinks[1]->Link, p[0]);
    EXPECT_FLOAT_EQ(p[1]->RoadLinks[1]->SpacerLineWidth, 0.5f);
    EXPECT_TRUE(Preprocessor()->PrebuildRoadPoints({}).empty());
}

// Links longer than 50 units get trunc(d / 50) points in between, evenly spaced, chained both
// ways with the mean spacer width; a link of exactly 50 is kept.
TEST_F(RoadMapPreprocessorTest, LongLinksAreSplit) {
    struct Case {
        float length;
        int added;
        float spacing;
    } cases[] = {{50.0f, 0, 50.0f}, {120.0f, 2, 40.0f}, {150.0f, 3, 37.5f}};
    for (const Case& k : cases) {
        nodes.clear();
        Node* a = MakeNode({0, 0, 0}, 2);
        Node* b = MakeNode({k.length, 0, 0});
        a->AddLink(b, 1.0f);
        b->AddLink(a, 0.0f);
        RoadMap map = Preprocessor()->BuildRoadPoints(nodes);
        const auto& p = map.Points();
        ASSERT_EQ(p.size(), static_cast<std::size_t>(2 + k.added)) << k.length;
        // Walk from a to b along link 1 of each new point.
        const RoadPoint* at = p[0].get();
        const RoadPoint* previous = nullptr;
        for (int j = 0; j <= k.added; ++j) {
            const RoadPoint* next = j == 0 ? at->RoadLinks[0]->Link.get() : at->RoadLinks[1]->Link.get();
            EXPECT_NEAR(next->Point.x - at->Point.x, k.spacing, 1e-3f) << k.length << " step " << j;
            if (j > 0) {
                EXPECT_EQ(at->RoadLinks[0]->Link.get(), previous);
                EXPECT_EQ(at->LineCount, 2);
                EXPECT_EQ(at->SpeedLimit, RoadPoint::NoSpeedLimit);
            }
            const RoadLink* back = LinkTo(*next, at);
            ASSERT_NE(back, nullptr) << "no way back at step " << j;
            EXPECT_FLOAT_EQ(back->SpacerLineWidth, k.added ? 0.5f : 0.0f);
            previous = at;
            at = next;
        }
        EXPECT_EQ(at, p[1].get());
    }
}

// A net of 5,000 nodes in one chain walks without recursion and writes a text that reads back.
TEST_F(RoadMapPreprocessorTest, LongChainsWalkAndWrite) {
    constexpr int kCount = 5000;
    for (int i = 0; i < kCount; ++i) {
        Node* node = MakeNode({static_cast<float>(i) * 10.0f, 0, 0});
        if (i > 0) nodes[static_cast<std::size_t>(i - 1)]->AddLink(node);
    }
    RoadMapPreprocessor::CureNodes(nodes);
    const std::string text = Preprocessor()->PrebuildRoadPoints(nodes);
    RoadMap map = RoadMap::Read(text, "chain");
    ASSERT_EQ(map.Points().size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(map.Points().back()->Point, Vector3((kCount - 1) * 10.0f, 0, 0));
    EXPECT_EQ(map.Points().back()->RoadLinks.size(), 1u);
}

} // namespace
