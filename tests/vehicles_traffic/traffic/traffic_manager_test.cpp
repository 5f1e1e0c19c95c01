// The traffic manager: its deferred start, where and how often it spawns, the police cars by
// stars and the counts kept through the pool's callbacks.
#include <gtest/gtest.h>

#include <set>

#include "combat/npc/base_npc.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/vehicles_traffic/traffic/traffic_fixture.h"
#include "vehicles_traffic/traffic/civilian_weight_object.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace {

using namespace game;
using platform::GameObject;
using platform::Vector3;

class TrafficManagerTest : public fixtures::TrafficTest {};

// Nothing happens for ten seconds; then the maps are read and filed by sector.
TEST_F(TrafficManagerTest, StartsTenSecondsAfterWaking) {
    Frames(490);
    EXPECT_FALSE(traffic->Awaked());
    EXPECT_TRUE(traffic->listRoadPoints().empty());
    Frames(20);
    ASSERT_TRUE(traffic->Awaked());
    EXPECT_EQ(traffic->listRoadPoints().size(), 25u);
    EXPECT_EQ(traffic->listPointsSidewalk().size(), 25u);
    EXPECT_TRUE(log.Contains("Traffic started: 25 road points, 25 sidewalk points"));
    // Sector (5, 0.5) holds x = 0, 25, 50 and 75 of the road.
    EXPECT_EQ(traffic->sectorToRoadPoints().at(sectors->GetSector({10, 0, 50})).size(), 4u);
    EXPECT_GE(traffic->currentVehicleCount(), 1);
    // A second start changes nothing: the points are filed once and keep their links.
    traffic->AwakeDeferred();
    EXPECT_EQ(traffic->listRoadPoints().size(), 25u);
    EXPECT_EQ(traffic->listRoadPoints().front()->RoadLinks.size(), 1u);
}

// A missing map is logged and leaves its graph empty; a map that is not JSON stops the start.
TEST_F(TrafficManagerTest, MissingOrDamagedMaps) {
    traffic->SerializedMapForPedestrian = nullptr;
    traffic->AwakeDeferred();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Missing SerializedMapForPedestrian"));
    EXPECT_TRUE(traffic->Awaked());
    EXPECT_TRUE(traffic->listPointsSidewalk().empty());

    GameObject* other = GameObject::Create("OtherTraffic");
    other->SetActive(false);
    auto* damaged = other->AddComponent<TrafficManager>();
    damaged->SerializedMapForVehicle = Asset("Broken", "{\"$content\":[{\"Point\":");
    other->SetActive(true);
    Frames(520);
    EXPECT_FALSE(damaged->Awaked());
    EXPECT_TRUE(log.ContainsSubstring("Road map 'Broken' is not JSON"));
}

// Cars spawn only at points of the active sectors farther from the camera than the dynamic
// radius, at most one per half second, until the target.
TEST_F(TrafficManagerTest, SpawnsBeyondTheRadiusOnePerHalfSecond) {
    traffic->MaxCountVehicles = 100;
    traffic->MaxCountPedestrians = 0;
    traffic->AwakeDeferred();
    std::set<float> spawnedAt;
    int previous = 0;
    for (int step = 0; step < 250; ++step) {
        Frame();
        const int count = traffic->currentVehicleCount();
        ASSERT_LE(count - previous, 1);
        if (count > previous)
            for (const auto& ref : traffic->spawnedVehicle()) spawnedAt.insert(ref->td->fromPoint->Point.x);
        previous = count;
    }
    EXPECT_LE(traffic->currentVehicleCount(), 11);   // 5 s: the first step and then every 0.5 s
    EXPECT_GE(traffic->currentVehicleCount(), 5);
    for (float x : spawnedAt) EXPECT_TRUE(x == -100.0f || x >= 100.0f) << x;   // beyond 100 m, inside x < 200
    for (float x : spawnedAt) EXPECT_LT(x, 200.0f);
}

// The car target is the density times the area multiplier, truncated.
TEST_F(TrafficManagerTest, TargetIsTheDensityTimesTheMultiplier) {
    traffic->MaxCountPedestrians = 0;
    traffic->AwakeDeferred();
    struct Case {
        float multiplier;
        int expected;
    } cases[] = {{1.5f, 15}, {0.55f, 5}};
    for (const Case& k : cases) {
        for (const auto& ref : std::vector<platform::Ref<DrivableVehicle>>(traffic->spawnedVehicle()))
            pool->ReturnToPool(ref->gameObject());
        ASSERT_EQ(traffic->currentVehicleCount(), 0);
        traffic->MaxCountVehicles = 10;
        traffic->MaxCountVehiclesMultiplyer = k.multiplier;
        // Each spawn needs a free lane start: the spawned cars are moved out of the way (their
        // bodies off, and the boxes of their simple models too).
        for (int i = 0; i < 60; ++i) {
            traffic->SlowUpdate();
            for (const auto& ref : traffic->spawnedVehicle())
                if (ref->td) {
                    ref->td->SetPhisicsActive(false);
                    if (platform::Collider* box = ref->td->NotSeenCollider.get()) box->set_enabled(false);
                }
        }
        EXPECT_EQ(traffic->currentVehicleCount(), k.expected) << k.multiplier;
    }
}

// A lane whose start is blocked is skipped; a point with no free lane spawns nothing. Lanes wider
// than the probe (twice the car's length) keep one lane's probe clear of the next lane.
TEST_F(TrafficManagerTest, SpawnsOnlyOnAFreeLane) {
    traffic->MaxCountVehicles = 0;
    traffic->MaxCountPedestrians = 0;
    const float width = 2.0f * carTemplate->GetComponent<DrivableVehicle>()->VehicleSpecificPrefab->MaxLength + 2.0f;
    traffic->RoadLineSize = width;
    traffic->AwakeDeferred();
    const std::shared_ptr<RoadPoint> point = RoadPointAt(150.0f);
    ASSERT_TRUE(point);
    // Towards +x lane 2 starts 1.5 lane widths to the right (-z) of the road.
    ColliderBox("Blocker", kBigDynamic, {150, 0.5f, 50.0f - 1.5f * width}, {1, 1, 1});
    std::set<int> lanesEast, lanesWest;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(traffic->SpawnVehicleAtPoint(point), 1);
        const auto& car = traffic->spawnedVehicle().back();
        (car->td->toPoint->Point.x > 150.0f ? lanesEast : lanesWest).insert(car->td->line);
        pool->ReturnToPool(car->gameObject());
    }
    EXPECT_TRUE(traffic->spawnedVehicle().empty());
    EXPECT_EQ(lanesEast, (std::set<int>{1}));
    EXPECT_EQ(lanesWest, (std::set<int>{1, 2}));
    // Blocking the whole road leaves nothing free.
    ColliderBox("Wall", kBigDynamic, {150, 0.5f, 50}, {1, 1, 6.0f * width});
    EXPECT_EQ(traffic->SpawnVehicleAtPoint(point), 0);
    EXPECT_TRUE(traffic->spawnedVehicle().empty());
}

// Every car that leaves frees its count and takes its driver along, whoever returns it and in
// whichever mode it drives, over ten minutes of random returns.
TEST_F(TrafficManagerTest, CountsHoldThroughReturns) {
    traffic->MaxCountVehicles = 8;
    traffic->MaxCountPedestrians = 0;
    traffic->AwakeDeferred();
    platform::Random::InitState(7);
    for (int round = 0; round < 6000; ++round) {   // 10 minutes of game time
        Frames(5);
        if (round % 3 == 0 && !traffic->spawnedVehicle().empty()) {
            const auto& list = traffic->spawnedVehicle();
            DrivableVehicle* car = list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))].get();
            pool->ReturnToPool(car->gameObject());
        }
        ASSERT_EQ(traffic->currentVehicleCount(), static_cast<int>(traffic->spawnedVehicle().size())) << round;
        ASSERT_EQ(TrafficDriversInUse(), traffic->currentVehicleCount()) << round;
        ASSERT_EQ(traffic->SpawnedVehiclesList->Count(), traffic->currentVehicleCount()) << round;
    }
    EXPECT_LE(traffic->currentVehicleCount(), 8);
}

// With the drivers' pool at its bound, a car finds no driver: it goes back to the pool at once,
// out of the manager's list, with a warning, and the next spawn after a driver is free works.
TEST_F(TrafficManagerTest, ACarWithoutADriverGoesBack) {
    traffic->MaxCountVehicles = 0;
    traffic->MaxCountPedestrians = 0;
    traffic->AwakeDeferred();
    game::PoolManager::PoolConfig config;
    config.Prefab = driverTemplate->gameObject();
    config.InitialCount = 1;
    config.MaximumCount = 1;
    pool->InitCustomConfig(config);
    ASSERT_EQ(traffic->SpawnVehicleAtPoint(RoadPointAt(150.0f)), 1);
    DrivableVehicle* first = traffic->spawnedVehicle().back().get();
    const int carsInUse = pool->ItemInUseCount;
    EXPECT_EQ(traffic->SpawnVehicleAtPoint(RoadPointAt(-100.0f)), 0);
    EXPECT_TRUE(log.ContainsSubstring("TrafficManager: no driver for "));
    EXPECT_EQ(pool->ItemInUseCount, carsInUse) << "the driverless car is back in its pool";
    EXPECT_EQ(traffic->spawnedVehicle().size(), 1u);
    pool->ReturnToPool(first->gameObject());
    EXPECT_TRUE(traffic->spawnedVehicle().empty());
    ASSERT_EQ(traffic->SpawnVehicleAtPoint(RoadPointAt(-100.0f)), 1);
    EXPECT_EQ(traffic->spawnedVehicle().size(), 1u);
    EXPECT_EQ(TrafficDriversInUse(), 1);
}

// A car or a pedestrian destroyed instead of returned frees its place at the next half-second
// step, with a warning; a driver left on its car's simple model goes with the model.
TEST_F(TrafficManagerTest, DestroyedTrafficFreesItsPlace) {
    traffic->MaxCountVehicles = 2;
    traffic->MaxCountPedestrians = 0;
    traffic->AwakeDeferred();
    Frames(30);
    ASSERT_EQ(traffic->currentVehicleCount(), 2);
    DrivableVehicle* first = traffic->spawnedVehicle()[0].get();
    DrivableVehicle* second = traffic->spawnedVehicle()[1].get();
    ASSERT_FALSE(first->td->isPhisicsActive);
    const platform::Ref<GameObject> orphan(first->td->nonPhisicsModel.get());
    second->td->SetPhisicsActive(true);
    platform::Object::Destroy(first->gameObject());
    platform::Object::Destroy(second->gameObject());
    traffic->MaxCountVehicles = 0;
    Frames(30);
    EXPECT_EQ(traffic->currentVehicleCount(), 0);
    EXPECT_TRUE(traffic->spawnedVehicle().empty());
    EXPECT_FALSE(orphan) << "the simple model left behind is gone";
    EXPECT_TRUE(log.ContainsSubstring("2 cars and 0 pedestrians were destroyed instead of returned to the pool"));
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
}

// Police cars: one star per two points of police heat from -2, CopsPerStar cars per star; once
// the maximum is reached, a car that leaves is replaced no sooner than the cooldown.
TEST_F(TrafficManagerTest, PoliceCarsByStarsAndTheCooldown) {
    traffic->MaxCountVehicles = 0;
    traffic->MaxCountPedestrians = 0;
    traffic->CopsSpawnCooldown = 1.0f;
    traffic->AwakeDeferred();
    // The cars here are spawned by hand, not counted: the manager's own steps stay off.
    traffic->set_enabled(false);
    Frames(60);   // past the first cooldown of the session
    struct Case {
        float relation;
        int stars;
        bool police;
    } cases[] = {{-1.9f, 0, false}, {-2.0f, 1, true}, {-5.0f, 2, true}};
    for (const Case& k : cases) {
        factions->FindPlayerRelations(Faction::Police).RelationValue = k.relation;
        EXPECT_EQ(traffic->CheckCopsSpawn(), k.police) << k.relation;
        EXPECT_EQ(traffic->currStarsCount(), k.stars) << k.relation;
        EXPECT_EQ(traffic->maxCopsVehicle(), k.stars) << k.relation;
    }
    factions->FindPlayerRelations(Faction::Police).RelationValue = -2.0f;
    const std::shared_ptr<RoadPoint> point = RoadPointAt(150.0f);
    ASSERT_EQ(traffic->SpawnVehicleAtPoint(point), 1);
    EXPECT_EQ(traffic->currentCopsVehicleCount(), 1);
    DrivableVehicle* copCar = traffic->spawnedVehicle().back().get();
    EXPECT_TRUE(copCar->GetComponentInChildren<Autopilot>(true)->isWorking);
    EXPECT_EQ(traffic->lastCopsSpawnTime(), platform::Time::time);
    EXPECT_FALSE(traffic->CheckCopsSpawn()) << "at the maximum";

    pool->ReturnToPool(copCar->gameObject());
    EXPECT_EQ(traffic->currentCopsVehicleCount(), 0);
    EXPECT_FALSE(traffic->CheckCopsSpawn()) << "within the cooldown";
    Frames(51);
    EXPECT_TRUE(traffic->CheckCopsSpawn());

    // An officer who got out leaves his count to whoever adopts him.
    ASSERT_EQ(traffic->SpawnVehicleAtPoint(RoadPointAt(-100.0f)), 1);
    DrivableVehicle* second = traffic->spawnedVehicle().back().get();
    second->GetComponentInChildren<Autopilot>(true)->DriverExit = true;
    pool->ReturnToPool(second->gameObject());
    EXPECT_EQ(traffic->currentCopsVehicleCount(), 1);
    traffic->FreeCopVehicleSlot();

    Frames(51);
    ASSERT_EQ(traffic->SpawnVehicleAtPoint(RoadPointAt(175.0f)), 1);
    EXPECT_EQ(traffic->currentCopsVehicleCount(), 1);
    traffic->CalmDownCops();
    EXPECT_TRUE(traffic->spawnedVehicle().empty());
    EXPECT_EQ(traffic->currentCopsVehicleCount(), 0);
}

TEST_F(TrafficManagerTest, RobotCarMaximumByLevel) {
    traffic->set_TransformersMaxCountOnHighLevel(4);
    EXPECT_EQ(traffic->TransformersMaxCountOnHighLevel(), 3);
    struct Case {
        int level, expected;
    } cases[] = {{8, 1}, {12, 2}, {16, 2}, {17, 3}};
    for (const Case& k : cases) {
        PlayerInfoManager::set_Level(k.level);
        EXPECT_EQ(traffic->TransformersMaxCount(), k.expected) << k.level;
    }
}

// Density, the physics distance switch, and the sea level, also for callers without a manager.
TEST_F(TrafficManagerTest, SettingsOperations) {
    traffic->ChangeTrafficDensity(7.8f);
    EXPECT_EQ(traffic->MaxCountVehicles, 7);
    EXPECT_EQ(traffic->MaxCountPedestrians, 7);
    traffic->SwitchMinNonPhysicsDistance();
    EXPECT_EQ(traffic->MinNonPhysicsDistance, 250.0f);
    traffic->SwitchMinNonPhysicsDistance();
    EXPECT_EQ(traffic->MinNonPhysicsDistance, 10.0f);

    EXPECT_EQ(TrafficManager::SeaLevelOrNone(), nullptr);
    GameObject* sea = GameObject::Create("SeaLevel");
    traffic->SeaLevel = sea->transform();
    EXPECT_EQ(TrafficManager::SeaLevelOrNone(), sea->transform());
    platform::Object::DestroyImmediate(traffic->gameObject());
    EXPECT_EQ(TrafficManager::SeaLevelOrNone(), nullptr) << "no manager, no failure";
}

// The pools of every template traffic uses are made ahead, five copies each.
TEST_F(TrafficManagerTest, PoolsPreparedAhead) {
    traffic->PreInitPrefabs();
    for (const char* name : {"Car", "CarInterior", "CarController", "TrafficDriver", "Autopilot"}) {
        const PoolManager::PoolConfig* config = pool->ConfigOf(name);
        ASSERT_NE(config, nullptr) << name;
        EXPECT_EQ(config->InitialCount, 5) << name;
        EXPECT_EQ(pool->VacantOf(name)->size(), 5u) << name;
    }
}

// An adopted NPC counts as a pedestrian and leaves the list when it returns to the pool; the
// adopter frees its count.
TEST_F(TrafficManagerTest, AdoptedPedestrians) {
    platform::Scene& scene = platform::SceneManager::GetActiveScene();
    GameObject* npcTemplate = scene.CreateTemplate("Walker");
    auto* quiet = scene.CreateTemplate("QuietController")->AddComponent<BaseControllerNPC>();
    npcTemplate->AddComponent<BaseNPC>()->Controllers = {{BaseNPC::NPCControllerType::Simple, platform::Ref<BaseControllerNPC>(quiet)}};
    GameObject* npc = pool->GetFromPool(npcTemplate);
    traffic->TakePedestrianSlot(npc->GetComponent<BaseNPC>());
    EXPECT_EQ(traffic->currentPedestrianCount(), 1);
    EXPECT_EQ(traffic->spawnedNpcs().size(), 1u);
    pool->ReturnToPool(npc);
    EXPECT_TRUE(traffic->spawnedNpcs().empty());
    traffic->FreePedestrianSlot();
    EXPECT_EQ(traffic->currentPedestrianCount(), 0);
}

} // namespace
