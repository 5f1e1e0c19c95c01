// The demo city's garage and its catalogue's vehicles: equipping the van makes it the main
// vehicle, stored under "MainVehicle" and parked in place of the garage's car.
#include <gtest/gtest.h>

#include "content/city/city_places.h"
#include "content/templates/item_catalogue.h"
#include "core/saved_data/base_profile.h"
#include "progression/items/game_item_vehicle.h"
#include "progression/items/items_manager.h"
#include "progression/items/stuff_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "vehicles_traffic/garage/garage_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace {

using namespace game;
using platform::Vector3;

class CityGarageTest : public fixtures::GameSceneTest {
protected:
    // The vehicle standing at the garage's parking place, or none.
    static DrivableVehicle* Parked() {
        for (DrivableVehicle* vehicle : platform::FindObjectsOfType<DrivableVehicle>())
            if (Vector3::Distance(vehicle->transform()->position(), content::city::ParkedCar) < 2.0f) return vehicle;
        return nullptr;
    }
};

TEST_F(CityGarageTest, TheVanItemBecomesTheMainVehicle) {
    Frames(30);
    DrivableVehicle* first = Parked();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Car(Clone)");
    auto* van = dynamic_cast<GameItemVehicle*>(ItemsManager::Instance()->GetItem(content::item_ids::Van));
    ASSERT_NE(van, nullptr);
    ASSERT_NE(van->VehiclePrefab.get(), nullptr);
    EXPECT_EQ(van->VehiclePrefab->name, "Van");

    StuffManager::Instance()->EquipItem(van, false);
    Frames(60);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>(GarageManager::VehicleKey, 0), content::item_ids::Van);
    DrivableVehicle* parked = Parked();
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->gameObject()->name, "Van(Clone)");
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the old car went back to the pool";
    EXPECT_TRUE(StuffManager::AlredyEquiped(van));
}

} // namespace
