// Lane geometry and route choice on small hand-made graphs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "core/world/sector_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/roads/road_graph.h"
#include "vehicles_traffic/roads/road_map.h"

namespace {

using namespace game;
using platform::Vector3;

// A graph of points at the given positions; `Link(a, b)` joins two both ways.
class Graph {
public:
    std::shared_ptr<RoadPoint> Add(const Vector3& at, int lanes = 1) {
        auto point = std::make_shared<RoadPoint>();
        point->Point = at;
        point->LineCount = lanes;
        points_.push_back(point);
        return point;
    }
    static void Link(const std::shared_ptr<RoadPoint>& a, const std::shared_ptr<RoadPoint>& b, float ab = 0.0f,
                     float ba = 0.0f) {
        OneWay(a, b, ab);
        OneWay(b, a, ba);
    }
    static void OneWay(const std::shared_ptr<RoadPoint>& a, const std::shared_ptr<RoadPoint>& b, float width = 0.0f) {
        auto link = std::make_shared<RoadLink>();
        link->Link = b;
        link->SpacerLineWidth = width;
        a->RoadLinks.push_back(link);
    }
    // Hands the points to a map, which undoes the links' cycles at the end of the test.
    ~Graph() { RoadMap owner(std::move(points_)); }

private:
    RoadPointArray points_;
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Lanes lie on the right of the direction of travel, lane 1 nearest the centre line, lifted
// half a unit; at a plain point of a straight chain they keep their offset.
TEST(RoadGraphTest, LanesOfAStraightChainLieOnTheRightAtTheirOffset) {
    Graph g;
    auto a = g.Add({0, 0, 0});
    auto b = g.Add({0, 0, 10});
    auto c = g.Add({0, 0, 20});
    Graph::Link(a, b);
    Graph::Link(b, c);
    struct Case {
        int line;
        float x;
    } cases[] = {{1, 1.5f}, {2, 4.5f}};
    for (const Case& k : cases) {
        Vector3 start, end;
        RoadGraph::CalcTargetPoint(*a, *b, k.line, 3.0f, start, end);
        ExpectNear(start, {k.x, 0.5f, 0});
        ExpectNear(end, {k.x, 0.5f, 10});
        // The way back lies on the other side.
        RoadGraph::CalcTargetPoint(*c, *b, k.line, 3.0f, start, end);
        ExpectNear(start, {-k.x, 0.5f, 20});
        ExpectNear(end, {-k.x, 0.5f, 10});
    }
    float r = 0;
    RoadGraph::LineNormal(*b, *a, r);
    EXPECT_FLOAT_EQ(r, 1.0f);
}

// At a bend the lane's end follows the bisector, widened so that it meets the next edge's lane;
// at a U-turn point the lane keeps the way in's side at twice the distance.
TEST(RoadGraphTest, BendAndUTurnPointsWidenTheLane) {
    Graph g;
    auto a = g.Add({0, 0, 0});
    auto b = g.Add({0, 0, 10});
    auto c = g.Add({10, 0, 10});
    Graph::Link(a, b);
    Graph::Link(b, c);
    Vector3 start, end;
    RoadGraph::CalcTargetPoint(*a, *b, 1, 3.0f, start, end);
    ExpectNear(end, {1.5f, 0.5f, 8.5f});   // 1.5 right of both edges' centre lines
    RoadGraph::CalcTargetPoint(*b, *c, 1, 3.0f, start, end);
    ExpectNear(start, {1.5f, 0.5f, 8.5f});
    float r = 0;
    RoadGraph::LineNormal(*b, *a, r);
    EXPECT_NEAR(r, std::sqrt(2.0f), 1e-5f);

    Graph u;
    auto p = u.Add({0, 0, 0});
    auto q = u.Add({0, 0, 10});
    auto back = u.Add({0, 0, 4});   // the way on turns straight back
    Graph::Link(p, q);
    Graph::Link(q, back);
    RoadGraph::CalcTargetPoint(*p, *q, 1, 3.0f, start, end);
    ExpectNear(end, {3.0f, 0.5f, 10});
    RoadGraph::LineNormal(*q, *p, r);
    EXPECT_FLOAT_EQ(r, 2.0f);
    EXPECT_TRUE(std::isfinite(end.x) && std::isfinite(end.z));
}

// A crossing's end stops short of its centre by twice the lane width per lane of the crossing for
// cars, by one lane width per lane for walkers, who are not lifted.
TEST(RoadGraphTest, CrossingsShortenTheLanes) {
    Graph g;
    auto a = g.Add({0, 0, 0});
    auto x = g.Add({0, 0, 30}, 2);
    for (const Vector3& arm : {Vector3(0, 0, 60), Vector3(30, 0, 30), Vector3(-30, 0, 30)}) Graph::Link(x, g.Add(arm));
    Graph::Link(a, x);
    Vector3 start, end;
    RoadGraph::CalcTargetPoint(*a, *x, 1, 3.0f, start, end);
    ExpectNear(end, {1.5f, 0.5f, 30 - 2 * 3 * 2});
    ExpectNear(start, {1.5f, 0.5f, 0});
    RoadGraph::CalcTargetPoint(*x, *a, 2, 3.0f, start, end);
    ExpectNear(start, {-4.5f, 0.5f, 30 - 12});
    RoadGraph::CalcTargetSidewalkPoint(*a, *x, 1, 0.3f, start, end);
    ExpectNear(end, {0.15f, 0, 30 - 0.3f * 2});
}

// The spacer is the mean of both directions' widths, the one that exists, or 0; it moves every
// lane of the edge outwards.
TEST(RoadGraphTest, SpacerWidthOfEitherDirection) {
    struct Case {
        bool forward, backward;
        float ab, ba, expected;
    } cases[] = {{true, true, 2.0f, 0.0f, 1.0f}, {true, false, 2.0f, 0.0f, 2.0f}, {false, true, 0.0f, 3.0f, 3.0f},
                 {false, false, 0.0f, 0.0f, 0.0f}};
    for (const Case& k : cases) {
        Graph g;
        auto a = g.Add({0, 0, 0});
        auto b = g.Add({0, 0, 10});
        if (k.forward) Graph::OneWay(a, b, k.ab);
        if (k.backward) Graph::OneWay(b, a, k.ba);
        EXPECT_FLOAT_EQ(RoadGraph::CalculateSpacerLineWidth(*a, *b), k.expected);
        EXPECT_FLOAT_EQ(RoadGraph::CalculateSpacerLineWidth(*b, *a), k.expected);
    }
    Graph g;
    auto a = g.Add({0, 0, 0});
    auto b = g.Add({0, 0, 10});
    Graph::Link(a, b, 2.0f, 2.0f);
    Vector3 start, end;
    RoadGraph::CalcTargetPoint(*a, *b, 1, 3.0f, start, end);
    ExpectNear(start, {3.5f, 0.5f, 0});
}

class RouteTest : public fixtures::EngineTest {};

// A dead end sends the traveller back; a point of several links never does.
TEST_F(RouteTest, DeadEndsTurnBackAndCrossingsNeverDo) {
    Graph g;
    auto a = g.Add({0, 0, 0});
    auto b = g.Add({0, 0, 10});
    Graph::Link(a, b);
    std::shared_ptr<RoadPoint> from = a, to = b;
    int line = 1;
    RoadGraph::GetNextRoute(from, to, line);
    EXPECT_EQ(from, b);
    EXPECT_EQ(to, a);

    auto c = g.Add({10, 0, 10});
    auto d = g.Add({-10, 0, 10});
    Graph::Link(b, c);
    Graph::Link(b, d);
    std::set<RoadPoint*> reached;
    for (int i = 0; i < 200; ++i) {
        from = a;
        to = b;
        RoadGraph::GetNextRoute(from, to, line);
        EXPECT_EQ(from, b);
        EXPECT_NE(to, a);
        reached.insert(to.get());
    }
    EXPECT_EQ(reached, (std::set<RoadPoint*>{c.get(), d.get()}));
}

// The lane is kept along a plain point whose lane count does not grow (capped at the new end's),
// and drawn afresh from the new end's lanes entering more lanes or leaving a crossing.
TEST_F(RouteTest, LaneKeptOrDrawnAfresh) {
    struct Case {
        int lanesB, lanesC, line;
        std::set<int> expected;
    } cases[] = {
        {2, 2, 2, {2}},
        {2, 1, 2, {1}},
        {1, 3, 1, {1, 2, 3}},
    };
    for (const Case& k : cases) {
        Graph g;
        auto a = g.Add({0, 0, 0}, k.lanesB);
        auto b = g.Add({0, 0, 10}, k.lanesB);
        auto c = g.Add({0, 0, 20}, k.lanesC);
        Graph::Link(a, b);
        Graph::Link(b, c);
        std::set<int> lanes;
        for (int i = 0; i < 100; ++i) {
            std::shared_ptr<RoadPoint> from = a, to = b;
            int line = k.line;
            RoadGraph::GetNextRoute(from, to, line);
            EXPECT_EQ(to, c);
            lanes.insert(line);
        }
        EXPECT_EQ(lanes, k.expected) << k.lanesB << " -> " << k.lanesC;
    }
    // Leaving a crossing: any lane of the new end.
    Graph g;
    auto a = g.Add({0, 0, 0}, 2);
    auto x = g.Add({0, 0, 10}, 2);
    auto e = g.Add({10, 0, 10}, 2);
    auto w = g.Add({-10, 0, 10}, 2);
    Graph::Link(a, x);
    Graph::Link(x, e);
    Graph::Link(x, w);
    std::set<int> lanes;
    for (int i = 0; i < 100; ++i) {
        std::shared_ptr<RoadPoint> from = a, to = x;
        int line = 1;
        RoadGraph::GetNextRoute(from, to, line);
        lanes.insert(line);
    }
    EXPECT_EQ(lanes, (std::set<int>{1, 2}));
}

// A fresh traveller goes to the only neighbour, to any of several, and nowhere from a point
// without links; a traveller stuck at such a point stays put.
TEST_F(RouteTest, BestDestinationPoint) {
    Graph g;
    auto a = g.Add({0, 0, 0});
    auto b = g.Add({0, 0, 10});
    auto lone = g.Add({50, 0, 50});
    Graph::Link(a, b);
    EXPECT_EQ(RoadGraph::BestDestinationPoint(*a), b);
    EXPECT_EQ(RoadGraph::BestDestinationPoint(*lone), nullptr);
    auto c = g.Add({10, 0, 0});
    Graph::Link(a, c);
    std::set<RoadPoint*> reached;
    for (int i = 0; i < 100; ++i) reached.insert(RoadGraph::BestDestinationPoint(*a).get());
    EXPECT_EQ(reached, (std::set<RoadPoint*>{b.get(), c.get()}));

    std::shared_ptr<RoadPoint> from = a, to = lone;
    int line = 1;
    RoadGraph::GetNextRoute(from, to, line);
    EXPECT_EQ(from, a);
    EXPECT_EQ(to, lone);
}

// Points are filed under the sector they stand in (-1 outside the grid); the closest point is
// looked for in the position's own sector only, the first of equals winning.
TEST_F(RouteTest, SectorFilingAndTheClosestPoint) {
    auto* sectors = platform::GameObject::Create("Sectors")->AddComponent<SectorManager>();
    Graph g;
    auto p1 = g.Add({10, 0, 10});
    auto p2 = g.Add({30, 0, 10});
    auto p3 = g.Add({10, 0, 30});   // p1, p2 and p3 are equally far from (20, 0, 20)
    auto far = g.Add({150, 0, 10});
    auto outside = g.Add({900, 0, 0});
    RoadPointArray points{p1, p2, p3, far, outside};
    RoadGraph::SectorPoints filed;
    std::vector<std::shared_ptr<RoadPoint>> list;
    RoadGraph::AddPoints(points, *sectors, filed, list);
    EXPECT_EQ(list.size(), 5u);
    const int home = sectors->GetSector(p1->Point);
    EXPECT_EQ(filed[home].size(), 3u);
    EXPECT_EQ(filed[-1], (std::vector<std::shared_ptr<RoadPoint>>{outside}));
    EXPECT_TRUE(log.Contains("Out of sector net"));

    EXPECT_EQ(RoadGraph::FindClosestPoint({20, 0, 20}, *sectors, filed), p1);
    EXPECT_EQ(RoadGraph::FindClosestPoint({29, 0, 11}, *sectors, filed), p2);
    // (99, 0, 10) is nearer to `far` but in the home sector.
    EXPECT_EQ(RoadGraph::FindClosestPoint({99, 0, 10}, *sectors, filed), p2);
    EXPECT_EQ(RoadGraph::FindClosestPoint({-150, 0, -150}, *sectors, filed), nullptr);
}

} // namespace
