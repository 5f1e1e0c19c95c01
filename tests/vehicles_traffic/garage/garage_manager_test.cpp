// The garage parks the hero's car when the scene starts and parks a new one when the car goes
// back to the pool (the sweep around the hero's death), a second later.
#include <gtest/gtest.h>

#include "tests/vehicles_traffic/vehicle_fixture.h"
#include "vehicles_traffic/garage/garage_manager.h"

using namespace platform;
using namespace game;

namespace {

using GarageTest = fixtures::VehicleTest;

TEST_F(GarageTest, TheHerosCarIsParkedAgainASecondAfterItWentBackToThePool) {
    GameObject* garageObject = GameObject::Create("Garage");
    GameObject* spot = GameObject::Create("ParkingSpot", garageObject->transform());
    spot->transform()->set_position({40, 0.5f, 10});
    auto* garage = garageObject->AddComponent<GarageManager>();
    garage->MainVehiclePrefab = carTemplate;
    garage->SpawnPoint = spot->transform();
    Frame();
    DrivableVehicle* parked = garage->MainVehicle.get();
    ASSERT_NE(parked, nullptr);
    EXPECT_NEAR(Vector3::Distance(parked->transform()->position(), Vector3(40, 0.5f, 10)), 0.0f, 0.1f);

    parked->transform()->set_position({100, 0.5f, 100});
    ASSERT_TRUE(pool->ReturnToPool(parked->gameObject()));
    EXPECT_FALSE(garage->MainVehicle);
    Frames(Steps(0.9f));
    EXPECT_FALSE(garage->MainVehicle) << "not at once";
    Frames(Steps(0.2f));
    ASSERT_TRUE(garage->MainVehicle);
    EXPECT_NEAR(Vector3::Distance(garage->MainVehicle->transform()->position(), Vector3(40, 0.5f, 10)), 0.0f, 0.1f);
    EXPECT_TRUE(garage->MainVehicle->gameObject()->activeInHierarchy());
    // Once more: it keeps the car in the world each time.
    ASSERT_TRUE(pool->ReturnToPool(garage->MainVehicle->gameObject()));
    Frames(Steps(1.1f));
    EXPECT_TRUE(garage->MainVehicle);
}

} // namespace
