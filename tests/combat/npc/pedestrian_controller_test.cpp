// A pedestrian of the city's person template walks a small sidewalk graph read by the traffic
// manager: a chain of points 20 m apart along x at z = 56 from x = 10 to x = 90 (all in
// sector (5, 5)), with a dead end at each end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "character/factions/factions_manager.h"
#include "combat/npc/controllers/dummy_npc_sensor.h"
#include "combat/npc/controllers/pedestrian_humanoid_controller.h"
#include "combat/npc/humanoid_npc.h"
#include "content/layers.h"
#include "content/templates/npc_templates.h"
#include "core/pool/pool_manager.h"
#include "core/world/sector_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/roads/road_map.h"
#include "vehicles_traffic/traffic/traffic_manager.h"

namespace game {
namespace {

using ControllerType = BaseNPC::NPCControllerType;

constexpr float kSidewalkZ = 56.0f;

class PedestrianController : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        camera->transform()->set_position(Vector3(50, 0, 50));
        ColliderBox("Ground", layers::Terrain, Vector3(0, -0.5f, 0), Vector3(1000, 1, 1000));
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        GameObject::Create("SectorManager")->AddComponent<SectorManager>();
        GameObject::Create("Factions")->AddComponent<FactionsManager>();
        content::BuildNpcTemplates(SceneManager::GetActiveScene());

        GameObject* trafficObject = GameObject::Create("TrafficManager");
        trafficObject->SetActive(false);
        traffic = trafficObject->AddComponent<TrafficManager>();
        traffic->MaxCountVehicles = 0;
        traffic->MaxCountPedestrians = 0;
        traffic->SideWalkLineSize = 0.5f;
        auto walks = std::make_shared<TextAsset>();
        walks->name = "Walks";
        walks->text = Chain();
        traffic->SerializedMapForPedestrian = walks;
        trafficObject->SetActive(true);
        Frames(11 * 50);   // the traffic manager's deferred start
        ASSERT_EQ(traffic->listPointsSidewalk().size(), 5u);
    }

    // Points at x = 10, 30, 50, 70, 90 on the sidewalk, two lanes each way.
    static std::string Chain() {
        RoadPointArray points;
        for (float x = 10.0f; x <= 90.0f; x += 20.0f) {
            auto point = std::make_shared<RoadPoint>();
            point->Point = Vector3(x, 0.0f, kSidewalkZ);
            point->LineCount = 2;
            if (!points.empty()) {
                auto forward = std::make_shared<RoadLink>();
                forward->Link = point;
                points.back()->RoadLinks.push_back(forward);
                auto back = std::make_shared<RoadLink>();
                back->Link = points.back();
                point->RoadLinks.push_back(back);
            }
            points.push_back(point);
        }
        const std::string text = RoadMap::Write(points);
        RoadMap owner(std::move(points));
        return text;
    }

    std::shared_ptr<RoadPoint> PointAt(float x) const {
        for (const auto& point : traffic->listPointsSidewalk())
            if (point->Point.x == x) return point;
        return nullptr;
    }

    // A civilian switched to the pedestrian controller where it stands.
    PedestrianHumanoidController* Pedestrian(const Vector3& at, HumanoidNPC** npcOut = nullptr) {
        GameObject* copy = pool->GetFromPool(SceneManager::GetActiveScene().FindTemplate("Civilian"), at,
                                             Quaternion::identity);
        auto* npc = copy->GetComponent<HumanoidNPC>();
        if (npcOut) *npcOut = npc;
        return dynamic_cast<PedestrianHumanoidController*>(npc->ChangeController(ControllerType::Pedestrian));
    }

    PoolManager* pool = nullptr;
    TrafficManager* traffic = nullptr;
};

// From the closest point it walks edge after edge along the chain, asking for the next edge
// within half a second of reaching a lane's end (within a metre of it), turning back at the
// dead ends, and it keeps to its sidewalk.
TEST_F(PedestrianController, WalksTheSidewalkEdgeAfterEdge) {
    HumanoidNPC* npc = nullptr;
    PedestrianHumanoidController* walker = Pedestrian(Vector3(33, 0, kSidewalkZ), &npc);
    ASSERT_NE(walker, nullptr);
    ASSERT_EQ(walker->CurrentFromPoint(), PointAt(30));
    ASSERT_NE(walker->CurrentToPoint(), nullptr);
    EXPECT_GE(walker->CurrentLine(), 1);
    EXPECT_LE(walker->CurrentLine(), 2);

    std::set<std::pair<float, float>> edges;
    std::shared_ptr<RoadPoint> to = walker->CurrentToPoint();
    Vector3 lastEnd = walker->MovePoint;
    float arrivedAt = -1.0f;
    bool sawDeadEnd = false;
    for (int frame = 0; frame < 50 * 120; ++frame) {
        Frame();
        const Vector3 p = npc->transform()->position();
        ASSERT_GT(p.x, 5.0f) << "off the sidewalk's end at " << Time::time;
        ASSERT_LT(p.x, 95.0f) << "off the sidewalk's end at " << Time::time;
        ASSERT_NEAR(p.z, kSidewalkZ, 1.5f) << "off the sidewalk at " << Time::time;
        if (arrivedAt < 0.0f && Vector3::Distance(p, lastEnd) <= walker->StoppingDistance) arrivedAt = Time::time;
        if (walker->CurrentToPoint() != to) {
            ASSERT_GE(arrivedAt, 0.0f) << "a new edge before the lane's end at " << Time::time;
            EXPECT_LE(Time::time - arrivedAt, 0.5f + 0.05f);
            if (walker->CurrentToPoint() == walker->CurrentFromPoint()->RoadLinks[0]->Link &&
                walker->CurrentFromPoint()->RoadLinks.size() == 1)
                sawDeadEnd = true;
            to = walker->CurrentToPoint();
            lastEnd = walker->MovePoint;
            arrivedAt = -1.0f;
            EXPECT_EQ(walker->StayingTime(), 0.0f);
            edges.insert({walker->CurrentFromPoint()->Point.x, to->Point.x});
        }
    }
    EXPECT_GE(edges.size(), 4u) << "it kept walking";
    EXPECT_TRUE(sawDeadEnd) << "it turned back at an end of the chain";
}

// Something solid across its way stops it; it asks for no new edge, and after more than 4 s
// of standing it turns back along its edge, on the same lane number, and walks away.
TEST_F(PedestrianController, TurnsBackAfterStandingBlockedForMoreThanFourSeconds) {
    HumanoidNPC* npc = nullptr;
    PedestrianHumanoidController* walker = Pedestrian(Vector3(50, 0, kSidewalkZ), &npc);
    ASSERT_NE(walker, nullptr);
    walker->InitPedestrianPath(PointAt(50), PointAt(70), 1);
    Frames(50 * 4);
    ASSERT_TRUE(walker->IsMoving());
    const float x = npc->transform()->position().x;
    GameObject* wall = ColliderBox("Wall", layers::SimpleStaticObject, Vector3(x + 1.0f, 1, kSidewalkZ), Vector3(0.3f, 2, 6));
    (void)wall;
    float blockedAt = -1.0f;
    for (int frame = 0; frame < 50 * 10 && walker->CurrentToPoint() == PointAt(70); ++frame) {
        Frame();
        if (blockedAt < 0.0f && !walker->IsMoving()) blockedAt = Time::time;
    }
    ASSERT_GT(blockedAt, 0.0f);
    ASSERT_EQ(walker->CurrentFromPoint(), PointAt(70)) << "it turned back along its edge";
    EXPECT_EQ(walker->CurrentToPoint(), PointAt(50));
    EXPECT_EQ(walker->CurrentLine(), 1);
    const float stood = Time::time - blockedAt;
    EXPECT_GT(stood, 4.0f);
    EXPECT_LT(stood, 5.6f);
    // Its sensor still feels the wall for a second, then it walks back west.
    Frames(50 * 5);
    EXPECT_TRUE(walker->IsMoving());
    EXPECT_LT(npc->transform()->position().x, x - 2.0f);
}

// Spawned where its sector holds no sidewalk point it stands and never routes; a path with no
// end is refused with a warning and it stands.
TEST_F(PedestrianController, StandsWithoutASidewalkOrAPath) {
    HumanoidNPC* npc = nullptr;
    PedestrianHumanoidController* lost = Pedestrian(Vector3(150, 0, 150), &npc);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->CurrentFromPoint(), nullptr);
    const Vector3 at = npc->transform()->position();
    Frames(50 * 10);
    EXPECT_EQ(lost->CurrentFromPoint(), nullptr);
    EXPECT_FALSE(lost->IsMoving());
    EXPECT_LT(Vector3::Distance(npc->transform()->position(), at), 0.05f);

    HumanoidNPC* other = nullptr;
    PedestrianHumanoidController* walker = Pedestrian(Vector3(50, 0, kSidewalkZ), &other);
    walker->InitPedestrianPath(PointAt(50), nullptr, 1);
    EXPECT_TRUE(log.ContainsSubstring("' has no sidewalk edge to walk: it stands"));
    EXPECT_EQ(walker->CurrentFromPoint(), nullptr);
    const Vector3 there = other->transform()->position();
    Frames(50 * 5);
    EXPECT_LT(Vector3::Distance(other->transform()->position(), there), 0.3f);
}

// Back in the pool, a pedestrian forgets its edge: the next one to use the copy starts from
// the sidewalk point closest to it.
TEST_F(PedestrianController, AReusedCopyStartsFromItsOwnClosestPoint) {
    HumanoidNPC* npc = nullptr;
    PedestrianHumanoidController* first = Pedestrian(Vector3(12, 0, kSidewalkZ), &npc);
    ASSERT_EQ(first->CurrentFromPoint(), PointAt(10));
    pool->ReturnToPool(npc->gameObject());
    EXPECT_EQ(first->CurrentFromPoint(), nullptr);
    HumanoidNPC* again = nullptr;
    PedestrianHumanoidController* second = Pedestrian(Vector3(88, 0, kSidewalkZ), &again);
    EXPECT_EQ(second, first) << "the pool hands the same copy out again";
    EXPECT_EQ(second->CurrentFromPoint(), PointAt(90));
    EXPECT_EQ(second->CurrentToPoint(), PointAt(70)) << "the dead end's only way";
}

} // namespace
} // namespace game
