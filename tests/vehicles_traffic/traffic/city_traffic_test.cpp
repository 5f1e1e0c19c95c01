// The traffic of the demo city's "Game" scene as `city` plays it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/pedestrian_humanoid_controller.h"
#include "content/city/traffic.h"
#include "core/world/sector_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/roads/road_point.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/traffic/vehicle_drivers_weight.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace {

using namespace game;
using platform::Vector3;

class CityTrafficTest : public fixtures::GameSceneTest {};

// Ten seconds in, the city's maps are read; cars come up to the quality settings' count around
// the camera and drive their lanes on the avenues.
TEST_F(CityTrafficTest, CarsDriveTheAvenues) {
    TrafficManager& traffic = TrafficManager::Instance();
    EXPECT_FALSE(traffic.Awaked());
    Frames(600);
    ASSERT_TRUE(traffic.Awaked());
    EXPECT_EQ(traffic.listRoadPoints().size(), 369u);
    EXPECT_EQ(traffic.listPointsSidewalk().size(), 612u);
    Frames(500);
    const int target = static_cast<int>(static_cast<float>(traffic.MaxCountVehicles) * traffic.MaxCountVehiclesMultiplyer);
    EXPECT_GT(traffic.currentVehicleCount(), 0);
    EXPECT_LE(traffic.currentVehicleCount(), std::max(target, traffic.MaxCountVehicles * 2));
    std::map<TrafficDriver*, Vector3> before;
    for (const auto& ref : traffic.spawnedVehicle())
        if (TrafficDriver* driver = ref->td.get()) before[driver] = ref->transform()->position();
    ASSERT_FALSE(before.empty());
    Frames(150);
    int moved = 0;
    for (const auto& ref : traffic.spawnedVehicle()) {
        TrafficDriver* driver = ref->td.get();
        if (!driver || before.count(driver) == 0) continue;
        const Vector3 at = ref->transform()->position();
        moved += Vector3::Distance(at, before[driver]) > 5.0f ? 1 : 0;
        // On an avenue: its x or its z within the carriageway of one of them, or inside a
        // crossing (where a long car turning cuts the corner).
        const float dx = std::fabs(at.x - std::round(at.x / 100.0f) * 100.0f);
        const float dz = std::fabs(at.z - std::round(at.z / 100.0f) * 100.0f);
        EXPECT_TRUE(std::min(dx, dz) < 4.5f || std::max(dx, dz) < 7.0f)
            << at.x << ", " << at.z << " " << ref->gameObject()->name;
    }
    EXPECT_GT(moved, 0);
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
}

// The city's pedestrian mixes come from its weight objects: every sidewalk sector gets one, the
// central crossing's mixes both kinds of passer-by, and people come up and walk the sidewalks.
TEST_F(CityTrafficTest, PedestriansWalkTheSidewalks) {
    TrafficManager& traffic = TrafficManager::Instance();
    ASSERT_NE(traffic.CiviliansWeightPoints.get(), nullptr);
    Frames(600);
    ASSERT_TRUE(traffic.Awaked());
    EXPECT_FALSE(log.Contains("No pedestrian weight objects"));
    SectorManager& sectors = *SectorManager::Instance();
    for (const auto& [sector, points] : traffic.sectorToSidewalkPoints()) {
        if (points.empty()) continue;
        const PrefabDistribution* mix = traffic.PedestrianDistribution(sector);
        ASSERT_NE(mix, nullptr) << "sector " << sector;
        EXPECT_FALSE(mix->Chances.empty()) << "sector " << sector;
    }
    const PrefabDistribution* centre = traffic.PedestrianDistribution(sectors.GetSector(Vector3(10, 0, 10)));
    ASSERT_NE(centre, nullptr);
    std::set<std::string> kinds;
    for (const auto& chance : centre->Chances) kinds.insert(chance.Prefab->name);
    EXPECT_EQ(kinds, (std::set<std::string>{"Civilian", "CivilianWorker"}));

    Frames(900);   // 15 s more: up to the target
    ASSERT_GT(traffic.currentPedestrianCount(), 0);
    std::map<BaseNPC*, Vector3> before;
    for (const auto& ref : traffic.spawnedNpcs())
        if (BaseNPC* npc = ref.get(); npc && dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController()))
            before[npc] = npc->transform()->position();
    ASSERT_FALSE(before.empty());
    Frames(300);
    int walked = 0;
    for (const auto& [npc, from] : before) {
        if (!npc->gameObject()->activeInHierarchy()) continue;
        const Vector3 at = npc->transform()->position();
        walked += Vector3::Distance(at, from) > 2.0f ? 1 : 0;
        // On a sidewalk: beside an avenue, off its carriageway.
        const float dx = std::fabs(at.x - std::round(at.x / 100.0f) * 100.0f);
        const float dz = std::fabs(at.z - std::round(at.z / 100.0f) * 100.0f);
        EXPECT_LT(std::min(dx, dz), 8.5f) << at.x << ", " << at.z;
    }
    EXPECT_GT(walked, 0);
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
}

// The traffic draws from three kinds of car, each of its own length and top speed, each with
// its visible driver; every kind's simple model carries the box that stands for the car while
// it drives in simple mode, off in the template.
TEST_F(CityTrafficTest, ThreeKindsOfCar) {
    TrafficManager& traffic = TrafficManager::Instance();
    std::set<std::string> names;
    std::set<float> lengths;
    std::set<float> speeds;
    for (const auto& ref : traffic.VehiclesPrefab) {
        DrivableVehicle* car = ref.get();
        ASSERT_NE(car, nullptr);
        names.insert(car->gameObject()->name);
        ASSERT_NE(car->VehicleSpecificPrefab.get(), nullptr);
        lengths.insert(car->VehicleSpecificPrefab->MaxLength);
        speeds.insert(car->MaxSpeed);
        ASSERT_NE(car->SimpleModel.get(), nullptr);
        auto* box = car->SimpleModel->GetComponent<platform::BoxCollider>();
        ASSERT_NE(box, nullptr) << car->gameObject()->name;
        EXPECT_FALSE(box->enabled());
        ASSERT_NE(traffic.VehicleDriversWeight.get(), nullptr);
        EXPECT_NE(traffic.VehicleDriversWeight->GetVehicleDriver(car->gameObject()), nullptr);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Car", "Van", "SportsCar"}));
    EXPECT_EQ(lengths.size(), 3u);
    EXPECT_EQ(speeds.size(), 3u);
}

} // namespace
