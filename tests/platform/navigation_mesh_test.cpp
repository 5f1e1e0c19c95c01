// Baking and querying navigation meshes: areas, paths, rays and degenerate input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/navigation/navigation.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A box source of `size` centred at `position`.
GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                int area = NavMeshAreas::kWalkable) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(position);
    auto* source = go->AddComponent<NavMeshSource>();
    source->size = size;
    source->area = area;
    return go;
}

// Ground whose top is y = 0, `width` along x and `depth` along z, centred at `x`, `z`.
GameObject* Ground(float width, float depth, float x = 0.0f, float z = 0.0f) {
    return Box("Ground", Vector3(x, -0.5f, z), Vector3(width, 1.0f, depth));
}

float PathLength(const NavMeshPath& path) {
    float length = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i) length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    return length;
}

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z)); }

using NavMeshTest = fixtures::EngineTest;

TEST_F(NavMeshTest, AreasHaveTheBuiltInNamesAndRegisteredOnes) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    EXPECT_EQ(NavMesh::GetAreaFromName("Water"), 3);
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
    EXPECT_EQ(NavMesh::GetAreaFromName(""), -1);

    struct Case {
        const char* name;
        int area;
        bool accepted;
    } cases[] = {
        {"Grass", 5, true},
        {"Grass", 5, true},            // the same name on its own slot again
        {"Grass", 6, false},           // the name is taken by another slot
        {"Sand", 0, false},            // built-in slots cannot be renamed
        {"Sand", 2, false},
        {"Sand", NavMeshAreas::kCount, false},
        {"Sand", -1, false},
        {"", 7, false},
    };
    for (const Case& c : cases) EXPECT_EQ(NavMesh::RegisterArea(c.name, c.area), c.accepted) << c.name << " " << c.area;
    EXPECT_EQ(NavMesh::GetAreaFromName("Grass"), 5);
    EXPECT_EQ(NavMeshAreas::Name(5), "Grass");

    // Costs below 1 are raised to 1; run-time costs go back to the defaults on reset.
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(2), 2.0f);
    NavMesh::SetAreaCost(3, 0.25f);
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(3), 1.0f);
    NavMesh::SetAreaCost(3, 7.0f);
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(3), 7.0f);
    Engine::Instance().Reset();
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(3), 1.0f);
    EXPECT_EQ(NavMesh::GetAreaFromName("Grass"), 5);   // names are project settings
}

TEST_F(NavMeshTest, SamplePositionReportsTheWaterArea) {
    Ground(20, 20);
    // A water strip from x = 4.5 to 7.5 with its surface a little above the ground.
    Box("Water", Vector3(6, -0.49f, 0), Vector3(3, 1, 20), NavMeshAreas::kWater);
    const int water = 1 << NavMesh::GetAreaFromName("Water");

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(6, 0, 0), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.mask, water);
    EXPECT_NEAR(hit.position.x, 6.0f, 0.01f);
    EXPECT_NEAR(hit.position.z, 0.0f, 0.01f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    EXPECT_NEAR(hit.distance, std::fabs(hit.position.y), 1e-4f);
    EXPECT_GT(hit.normal.y, 0.99f);

    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-3, 0.5f, 2), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << NavMeshAreas::kWalkable);

    // Without water allowed, the nearest point is on the bank, 1.5 m away.
    const int noWater = NavMesh::AllAreas & ~water;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(6, 0, 0), hit, 1.0f, noWater));
    EXPECT_FALSE(hit.hit);
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(6, 0, 0), hit, 3.0f, noWater));
    EXPECT_EQ(hit.mask, 1 << NavMeshAreas::kWalkable);
    EXPECT_NEAR(Flat(hit.position, Vector3(6, 0, 0)), 1.5f, 0.25f);
}

TEST_F(NavMeshTest, CalculatePathGoesAroundAWall) {
    Ground(20, 20);
    Box("Wall", Vector3(0, 1, -2), Vector3(1, 2, 12));   // z from -8 to 4: open at z > 4 and z < -8
    const Vector3 from(-4, 0, 2), to(4, 0, 2);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Flat(path.corners.front(), from), 0.01f);
    EXPECT_LT(Flat(path.corners.back(), to), 0.01f);
    // Round the near end of the wall (z = 4), keeping the agent radius clear of it.
    float maxZ = -kInf;
    for (const Vector3& c : path.corners) maxZ = std::max(maxZ, c.z);
    EXPECT_GT(maxZ, 4.3f);
    EXPECT_LT(maxZ, 5.5f);
    EXPECT_GT(PathLength(path), 9.0f);   // 8 m straight through
    EXPECT_FALSE(path.polygons().empty());

    std::vector<Vector3> two(2);
    EXPECT_EQ(path.GetCornersNonAlloc(two), 2);
    EXPECT_EQ(two[0].x, path.corners[0].x);

    // Nothing is walkable with only the water area allowed.
    EXPECT_FALSE(NavMesh::CalculatePath(from, to, 1 << NavMeshAreas::kWater, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, AreaCostsAndMasksChooseTheRoute) {
    // Water from z = -6 to 10 between start and end; a dry strip at z < -6 goes round it.
    Ground(20, 20);
    Box("Water", Vector3(0, -0.49f, 2), Vector3(4, 1, 16), NavMeshAreas::kWater);
    const Vector3 from(-6, 0, 4), to(6, 0, 4);
    const int water = 1 << NavMeshAreas::kWater;

    struct Case {
        float waterCost;
        int mask;
        bool crossesWater;
    } cases[] = {
        {1.0f, NavMesh::AllAreas, true},
        {50.0f, NavMesh::AllAreas, false},
        {1.0f, NavMesh::AllAreas & ~water, false},
    };
    for (const Case& c : cases) {
        NavMesh::SetAreaCost(NavMeshAreas::kWater, c.waterCost);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, c.mask, path)) << c.waterCost;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        float minZ = kInf;
        for (const Vector3& p : path.corners) minZ = std::min(minZ, p.z);
        if (c.crossesWater) {
            EXPECT_LT(PathLength(path), 12.5f) << c.waterCost;
        } else {
            EXPECT_LT(minZ, -6.0f) << c.waterCost << " " << c.mask;
        }
    }
}

TEST_F(NavMeshTest, UnreachableTargetGivesAPartialPathUntilABridgeIsBaked) {
    // Two islands 5 m apart, and a Not Walkable slab beside them that blocks nothing.
    Ground(10, 10, -7.5f);
    Ground(10, 10, 7.5f);
    Box("Slab", Vector3(0, -0.5f, 10), Vector3(10, 1, 4), NavMeshAreas::kNotWalkable);
    const Vector3 from(-8, 0, 0), to(8, 0, 0);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, -2.4f);
    EXPECT_GT(path.corners.back().x, -3.5f);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 0, 10), hit, 1.5f, NavMesh::AllAreas));

    // A bridge added later is baked on the next query.
    auto& world = SceneManager::GetActiveScene().Service<NavMeshWorld>();
    const int serial = world.meshSerial();
    GameObject* bridge = Box("Bridge", Vector3(0, -0.5f, 0), Vector3(6, 1, 3));
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(world.meshSerial(), serial + 1);
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(world.meshSerial(), serial + 1);   // no change, no bake

    // Deactivated, it is gone again; templates are never baked.
    bridge->SetActive(false);
    GameObject* t = SceneManager::GetActiveScene().CreateTemplate("BridgeTemplate");
    t->AddComponent<NavMeshSource>()->size = Vector3(6, 1, 3);
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshTest, RaycastStopsAtTheWall) {
    Ground(20, 20);
    Box("Wall", Vector3(0, 1, 0), Vector3(1, 2, 20));   // splits the ground in two
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast(Vector3(-5, 0, 1), Vector3(5, 0, 1), hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    // The wall's face at x = -0.5, less the agent radius.
    EXPECT_NEAR(hit.position.x, -1.0f, 0.25f);
    EXPECT_NEAR(hit.position.z, 1.0f, 0.01f);
    EXPECT_NEAR(hit.distance, 4.0f, 0.25f);
    EXPECT_LT(hit.normal.x, -0.9f);
    EXPECT_EQ(hit.mask, 1);

    EXPECT_FALSE(NavMesh::Raycast(Vector3(-5, 0, 1), Vector3(-2, 0, -3), hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.x, -2.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 5.0f, 0.05f);

    ASSERT_TRUE(NavMesh::FindClosestEdge(Vector3(-2, 0, 1), hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, -1.0f, 0.25f);
    EXPECT_NEAR(hit.distance, 1.0f, 0.25f);
}

TEST_F(NavMeshTest, DegenerateQueriesFindNothing) {
    Ground(20, 20);
    const Vector3 on(1, 0, 1);
    const Vector3 nan(kNaN, 0, 0), inf(kInf, 0, 0), far(1e30f, 0, 1e30f);
    struct Case {
        const char* what;
        Vector3 position;
        float maxDistance;
        int mask;
    } cases[] = {
        {"NaN position", nan, 1.0f, NavMesh::AllAreas},
        {"infinite position", inf, 1.0f, NavMesh::AllAreas},
        {"huge position", far, 1.0f, NavMesh::AllAreas},
        {"zero distance", on, 0.0f, NavMesh::AllAreas},
        {"negative distance", on, -1.0f, NavMesh::AllAreas},
        {"NaN distance", on, kNaN, NavMesh::AllAreas},
        {"empty mask", on, 1.0f, 0},
        {"far above", Vector3(1, 50, 1), 10.0f, NavMesh::AllAreas},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition(c.position, hit, c.maxDistance, c.mask)) << c.what;
        EXPECT_FALSE(hit.hit) << c.what;
        NavMeshPath path;
        if (c.maxDistance > 0.0f && c.mask != 0) {
            EXPECT_FALSE(NavMesh::CalculatePath(c.position, on, c.mask, path)) << c.what;
            EXPECT_FALSE(NavMesh::CalculatePath(on, c.position, c.mask, path)) << c.what;
            EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << c.what;
        }
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::Raycast(nan, on, hit, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::Raycast(on, inf, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::FindClosestEdge(nan, hit, NavMesh::AllAreas));
    // An infinite reach is allowed.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(1, 50, 1), hit, kInf, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
}

TEST_F(NavMeshTest, SceneWithoutSourcesWarnsOnceAndFindsNothing) {
    GameObject::Create("Nothing");
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3::zero, hit, 10.0f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3::zero, Vector3::one, NavMesh::AllAreas, path));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring("was not built: no geometry to bake"));
}

TEST_F(NavMeshTest, BuilderBakesWithItsSettingsOnce) {
    SceneManager::RegisterScene("Yard", 5, [](Scene& scene) {
        Ground(20, 20);
        Box("Wall", Vector3(0, 1, 0), Vector3(1, 2, 20));
        NavMeshBuildSettings settings;
        settings.agentRadius = 1.5f;
        EXPECT_TRUE(NavMesh::BuildNavMesh(scene, settings));
    });
    SceneManager::LoadScene("Yard");
    Frame();
    Scene& yard = SceneManager::GetActiveScene();
    ASSERT_EQ(yard.name(), "Yard");
    NavMeshHit hit;
    // Kept 1.5 m clear of the wall's face at x = -0.5.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-0.6f, 0, 0), hit, 3.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, -2.0f, 0.25f);
    // The objects waking after the builder did not make it bake again.
    EXPECT_EQ(yard.Service<NavMeshWorld>().meshSerial(), 1);
    EXPECT_FLOAT_EQ(yard.Service<NavMeshWorld>().settings().agentRadius, 1.5f);
}

// Settings given ahead are used by the first bake, which waits for the first navigation use;
// settings changed after a bake make the next use bake again.
TEST_F(NavMeshTest, SettingsGivenAheadBakeOnFirstUseAndAgainWhenChanged) {
    Ground(20, 20);
    Box("Wall", Vector3(0, 1, 0), Vector3(1, 2, 20));
    auto& world = SceneManager::GetActiveScene().Service<NavMeshWorld>();
    NavMeshBuildSettings settings;
    settings.agentRadius = 1.5f;
    settings.voxelSize = 0.25f;
    settings.cellHeight = 0.1f;
    world.SetBuildSettings(settings);
    EXPECT_FALSE(world.hasMesh());
    EXPECT_EQ(world.meshSerial(), 0);

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-0.6f, 0, 0), hit, 3.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, -2.0f, 0.3f);
    EXPECT_EQ(world.meshSerial(), 1);
    ASSERT_NE(world.data(), nullptr);

    settings.agentRadius = 0.5f;
    world.SetBuildSettings(settings);
    EXPECT_EQ(world.meshSerial(), 1) << "no bake before the next use";
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-0.6f, 0, 0), hit, 3.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, -1.0f, 0.3f);
    EXPECT_EQ(world.meshSerial(), 2);
}

// Walkable islands below the least region area are left out; the ground around them stays.
TEST_F(NavMeshTest, IslandsBelowTheLeastRegionAreaAreLeftOut) {
    struct Case {
        float minRegionArea;
        bool roofWalkable;
    };
    const Case cases[] = {{0.0f, true}, {2.0f, true}, {20.0f, false}};
    for (const Case& c : cases) {
        Engine::Instance().Reset();
        Ground(40, 40);
        // A 4 m square roof 1 m up: some 9 m2 walkable once kept 0.5 m from its edges.
        Box("Kiosk", Vector3(5, 0.5f, 5), Vector3(4, 1, 4));
        auto& world = SceneManager::GetActiveScene().Service<NavMeshWorld>();
        NavMeshBuildSettings settings;
        settings.minRegionArea = c.minRegionArea;
        ASSERT_TRUE(world.Build(settings)) << c.minRegionArea;
        NavMeshHit hit;
        const bool onRoof = NavMesh::SamplePosition(Vector3(5, 1, 5), hit, 0.3f, NavMesh::AllAreas) &&
                            std::fabs(hit.position.y - 1.0f) < 0.2f;
        EXPECT_EQ(onRoof, c.roofWalkable) << c.minRegionArea;
        EXPECT_TRUE(NavMesh::SamplePosition(Vector3(-10, 0, -10), hit, 0.3f, NavMesh::AllAreas)) << c.minRegionArea;
    }
}

} // namespace
