// The demo city's bicycle as `city` plays it: pedalling costs the hero his stamina, a point a
// second, though the seat refills the meters of a hero who sits in any other vehicle.
#include <gtest/gtest.h>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "content/city/robot_car_spots.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "vehicles_traffic/bicycle/bike_controller.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace {

using namespace game;
using platform::CrossPlatformInputManager;
using platform::Vector3;
namespace robots = content::city::robots;

// Puts the hero on the city's bicycle through the on-screen buttons, holds the vertical axis to
// pedal, then lets go and compares his stamina at each stage. The stages build on each other: the
// ride must be fully under way before stamina is first read, and the axis must be released before
// recovery is measured.
class CityBicycle : public fixtures::GameSceneTest {
protected:
    // The axis is static input that outlives the test, and a failed ASSERT leaves the body early
    // with it still held, so it is released here.
    void TearDown() override {
        CrossPlatformInputManager::SetAxis("Vertical", 0.0f);
        GameSceneTest::TearDown();
    }
};

TEST_F(CityBicycle, PedallingCostsTheHeroStaminaAndCoastingGivesItBack) {
    Player* hero = PlayerManager::Instance()->Player.get();
    ASSERT_NE(hero, nullptr);
    // Beside the bicycle on the west side's sidewalk, facing it.
    const Vector3 at = robots::Bicycle + Vector3(1.2f, 0.15f, 0);
    hero->transform()->set_position(at);
    // He stands 1.2 m to the +x side, and a yaw of 270 degrees looks along -x.
    hero->transform()->set_rotation(Quaternion::Euler(0, 270, 0));
    // The physics body is moved along with the transform so that the two agree on where he stands.
    if (Rigidbody* body = hero->GetComponent<Rigidbody>()) body->set_position(at);
    Frames(300);
    Tap("UI/Canvas/VehicleButtons/GetIn");
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Getting on takes a varying number of frames. The limit of 400 keeps a failed mount from
    // hanging the test; the asserts below then report it.
    for (int i = 0; i < 400 && !(interactions->sitInVehicle && interactions->LastDrivableVehicle &&
                                 interactions->LastDrivableVehicle->controller);
         ++i)
        Frame();
    DrivableVehicle* bike = interactions->LastDrivableVehicle.get();
    ASSERT_NE(bike, nullptr);
    ASSERT_EQ(bike->GetVehicleType(), VehicleType::Bicycle);
    auto* ride = dynamic_cast<BikeController*>(bike->controller.get());
    ASSERT_NE(ride, nullptr);
    Frames(150);   // seated

    CharacterStat& stamina = hero->stats.stamina;
    // The ride takes about 10 points, so a start above 30 keeps the meter well clear of empty.
    ASSERT_GT(stamina.Current, 30.0f);
    ASSERT_GT(stamina.RegenPerSecond, 1.0f) << "a seat's refill would outweigh the pedals";
    const float start = stamina.Current;
    CrossPlatformInputManager::SetAxis("Vertical", 1.0f);
    // A frame is 0.02 s, so 500 frames at one point a second cost 10 points.
    Frames(500);   // 10 s of pedalling
    EXPECT_NEAR(start - stamina.Current, 10.0f, 0.5f);
    EXPECT_GT(Vector3::Distance(bike->transform()->position(), robots::Bicycle), 10.0f) << "the pedals moved the bicycle";

    CrossPlatformInputManager::SetAxis("Vertical", 0.0f);
    // One frame lets the controller see the released axis and log the end of the pedalling.
    Frame();
    EXPECT_TRUE(log.ContainsSubstring("The rider stops pedalling after 10 s: stamina "));
    const float low = stamina.Current;
    Frames(100);
    EXPECT_GT(stamina.Current, low) << "coasting, it comes back";

    Tap("UI/Canvas/VehicleButtons/GetOut");
    Frames(200);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
}

} // namespace
