// The game scene's vehicle places: the garage's respawner puts the hero's car out at its parking spot,
// and the death manager knows the hospital, the police station and both ports.
#include <gtest/gtest.h>

#include "character/death/player_die_manager.h"
#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "progression/respawners/controlable_object_respawner.h"
#include "vehicles_traffic/garage/garage_manager.h"
#include "vehicles_traffic/garage/garage_sensor.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/drivable_car.h"

using namespace platform;
using namespace game;

namespace {

class VehiclePlaces : public fixtures::EngineTest {
protected:
    // LoadScene finds "Game" by name, so the layers, tags and scenes must be registered before it.
    // TodaysBonusTaken also runs first, so that its state is in place when the scene starts.
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        fixtures::TodaysBonusTaken();
        SceneManager::LoadScene("Game");
        // Loading, starting and putting the car out take frames, so ten of them pass before a test
        // looks anything up.
        Frames(10);
    }
};

TEST_F(VehiclePlaces, TheGarageParksTheHerosCarAndTheDeathManagerHasItsPoints) {
    auto* garage = FindObjectOfType<GarageManager>();
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(garage->MainRespawner);
    ASSERT_TRUE(garage->GarageSensor);
    // Compares raw pointers: the sensor and the manager must share one respawner, and a second one
    // set up alike would fail.
    EXPECT_EQ(garage->GarageSensor->GarageRespawner.get(), garage->MainRespawner.get());
    GameObject* parked = garage->MainRespawner->GetControlledObject();
    ASSERT_NE(parked, nullptr);
    DrivableVehicle* car = parked->GetComponent<DrivableVehicle>();
    ASSERT_NE(car, nullptr);
    // GetComponent finds the part by its base class; the cast gives null for another kind of
    // vehicle, so this pins the concrete type.
    EXPECT_NE(dynamic_cast<DrivableCar*>(car), nullptr);
    // Only x and z are held to the parking spot, each within half a unit; the height is left open.
    EXPECT_NEAR(car->transform()->position().x, content::city::ParkedCar.x, 0.5f);
    EXPECT_NEAR(car->transform()->position().z, content::city::ParkedCar.z, 0.5f);
    EXPECT_TRUE(car->VehicleControllerPrefab);
    EXPECT_FALSE(car->Wheels->activeSelf()) << "parked on its substrate";
    // Vehicles sink below the sea's surface, which the traffic manager marks.
    auto* traffic = FindObjectOfType<TrafficManager>();
    ASSERT_NE(traffic, nullptr);
    ASSERT_TRUE(traffic->SeaLevel);
    EXPECT_EQ(traffic->SeaLevel->position().y, content::city::SeaLevel);

    PlayerDieManager* deaths = PlayerDieManager::Instance();
    ASSERT_NE(deaths, nullptr);
    ASSERT_TRUE(deaths->HospitalRessurectPoint);
    EXPECT_EQ(deaths->HospitalRessurectPoint->transform()->position(), content::city::HospitalPoint);
    ASSERT_TRUE(deaths->PoliceRessurectPoint);
    EXPECT_EQ(deaths->PoliceRessurectPoint->transform()->position(), content::city::PoliceStationPoint);
    // An ASSERT because the next lines index both ports. Their order matters too: west at 0, east
    // at 1.
    ASSERT_EQ(deaths->Ports.size(), 2u);
    EXPECT_EQ(deaths->Ports[0]->transform()->position(), content::city::PortWest);
    EXPECT_EQ(deaths->Ports[1]->transform()->position(), content::city::PortEast);
    EXPECT_EQ(deaths->DeadMessage, "失败!");
}

} // namespace
