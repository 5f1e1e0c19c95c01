// The demo city's "Game" scene as `city` plays it: a traffic car shot to pieces.
#include <gtest/gtest.h>

#include <string>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/pool/pool_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace {

using namespace game;
using platform::Vector3;

class CityWreckTest : public fixtures::GameSceneTest {};

TEST_F(CityWreckTest, ATrafficCarTheHeroDestroysLeavesItsWreckAndFreesItsTrafficSlot) {
    TrafficManager& traffic = TrafficManager::Instance();
    Frames(1100);
    ASSERT_GT(traffic.currentVehicleCount(), 0);
    // The traffic car nearest the hero, woken to physics as it would be while he aims at it.
    Player* hero = PlayerManager::Instance()->Player.get();
    DrivableVehicle* car = nullptr;
    float nearest = 1e9f;
    for (const auto& ref : traffic.spawnedVehicle()) {
        if (!ref || !ref->td) continue;
        const float d = Vector3::Distance(ref->td->transform()->position(), hero->transform()->position());
        if (d < nearest) {
            nearest = d;
            car = ref.get();
        }
    }
    ASSERT_NE(car, nullptr);
    car->td->SetPhisicsActive(true);
    Frames(2);
    ASSERT_TRUE(car->gameObject()->activeInHierarchy());
    VehicleStatus* status = car->GetVehicleStatus();
    ASSERT_NE(status, nullptr);
    const int cars = traffic.currentVehicleCount();
    PoolManager& pool = PoolManager::Instance();
    // Each kind of car leaves its own kind of wreck.
    ASSERT_NE(status->DestroyReplace.get(), nullptr);
    const std::string wreck = status->DestroyReplace->name;

    status->OnHit(DamageType::Bullet, hero, 1000.0f, status->transform()->position(), Vector3::forward, 0.0f);
    ASSERT_NE(pool.ConfigOf(wreck), nullptr) << wreck;
    EXPECT_EQ(pool.ConfigOf(wreck)->ItemsInUse, 1);
    EXPECT_FALSE(car->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_EQ(traffic.currentVehicleCount(), cars - 1) << "its traffic slot is free";
    EXPECT_FALSE(car->td) << "its traffic driver went with it";
    Frames(330);   // the wreck goes back after 5 s; traffic goes on
    EXPECT_EQ(pool.ConfigOf(wreck)->ItemsInUse, 0);
    EXPECT_GT(traffic.currentVehicleCount(), 0);
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
}

} // namespace
