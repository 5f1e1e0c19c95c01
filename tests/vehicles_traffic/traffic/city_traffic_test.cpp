// The traffic of the demo city's "Game" scene as `city` plays it.
#include <gtest/gtest.h>

#include <map>

#include "tests/fixtures/game_scene_fixture.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/roads/road_point.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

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
        // On an avenue: its x or its z within the carriageway of one of them.
        const float dx = std::fabs(at.x - std::round(at.x / 100.0f) * 100.0f);
        const float dz = std::fabs(at.z - std::round(at.z / 100.0f) * 100.0f);
        EXPECT_LT(std::min(dx, dz), 4.5f) << at.x << ", " << at.z;
    }
    EXPECT_GT(moved, 0);
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
}

} // namespace
