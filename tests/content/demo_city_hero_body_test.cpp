// The hero's body in the demo city's "Game" scene: the HUD's danger warning above the
// flight ceiling and in a sinking car, drowning at the wheel, the camera going under water
// with him, the fast-spawn areas around him, and the aim through the crosshair, which
// passes beside him and hits what stands ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera_input/effects/underwater_effect.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/hero/target_manager.h"
#include "character/sensors/fast_spawn_area.h"
#include "character/sensors/player_surface_sensor.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "content/city/city_places.h"
#include "core/pool/pool_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/hud/danger_indicator.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

using namespace game;
namespace city = content::city;

namespace {

class DemoCityHeroBody : public fixtures::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        hero = PlayerManager::Instance()->Player.get();
        ASSERT_NE(hero, nullptr);
        moves = hero->GetComponent<AnimationController>();
        ASSERT_NE(moves, nullptr);
    }

    // Puts a body (and its object) at a point at once.
    static void Place(GameObject* object, const Vector3& at, const Quaternion& rotation = Quaternion::identity) {
        if (auto* body = object->GetComponent<Rigidbody>()) {
            body->set_position(at);
            body->set_rotation(rotation);
            body->set_velocity(Vector3::zero);
        }
        object->transform()->SetPositionAndRotation(at, rotation);
        Physics::SyncTransforms();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / 0.02f)), 0.02f); }

    Player* hero = nullptr;
    AnimationController* moves = nullptr;
};

} // namespace

TEST_F(DemoCityHeroBody, AboveTheFlightCeilingTheHudWarnsWhileTheHeroIsHurt) {
    DangerIndicator* danger = DangerIndicator::Instance();
    ASSERT_NE(danger, nullptr);
    ASSERT_NE(danger->Panel.get(), nullptr);
    ASSERT_NE(danger->Text.get(), nullptr);
    EXPECT_EQ(danger->Panel->transform()->parent()->parent()->gameObject()->name, "Game");   // on the HUD's game page
    EXPECT_FALSE(danger->IsActive);
    EXPECT_FALSE(danger->Panel->activeSelf());

    // Flying over the avenue, 5 m above the ceiling.
    hero->defMoveState = Player::MoveState::Fly;
    Place(hero->gameObject(), Vector3(city::SidewalkOffset, moves->MaxHigh + 5.0f, 30.0f));
    const float before = hero->Health.Current;
    Seconds(0.2f);
    EXPECT_LT(hero->Health.Current, before);
    EXPECT_TRUE(danger->IsActive);
    EXPECT_TRUE(danger->Panel->activeSelf());
    EXPECT_EQ(danger->Text->text, "You are too hight. \u0421ome down!");
    EXPECT_TRUE(log.Contains("HUD: You are too hight. \u0421ome down!"));

    // Below the ceiling again the warning goes and the hurt stops.
    Place(hero->gameObject(), Vector3(city::SidewalkOffset, moves->MaxHigh - 20.0f, 30.0f));
    Seconds(0.1f);
    EXPECT_FALSE(danger->IsActive);
    EXPECT_FALSE(danger->Panel->activeSelf());
    const float below = hero->Health.Current;
    Seconds(0.2f);
    EXPECT_GE(hero->Health.Current, below) << "only the regeneration changes it";
}

TEST_F(DemoCityHeroBody, AtTheWheelOfACarSinkingBelowTheSeaLevelTheHeroGetsOut) {
    auto* sensor = dynamic_cast<PlayerSurfaceSensor*>(moves->SurfaceSensor.get());
    ASSERT_NE(sensor, nullptr) << "the hero's surface sensor is the hero's own kind";
    EXPECT_EQ(sensor->player.get(), hero);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    Seconds(1.0f);   // the garage has put out the hero's car
    auto* car = FindObjectOfType<DrivableVehicle>();
    ASSERT_NE(car, nullptr) << "the garage's car";
    interactions->InstantEnterVehicle(car, false);
    Seconds(0.5f);
    ASSERT_TRUE(interactions->inVehicle);

    // The car goes into the river off the bridge and sinks: as it passes below the sea level
    // the hero is put out.
    Place(car->gameObject(), city::InRiver + Vector3(0, 0.5f, 0));
    DangerIndicator* danger = DangerIndicator::Instance();
    ASSERT_NE(danger, nullptr);
    for (int i = 0; i < 500 && interactions->inVehicle; ++i) Frames(1, 0.02f);
    EXPECT_FALSE(interactions->inVehicle) << "the sinking car puts the hero out";
    EXPECT_LT(car->transform()->position().y, city::SeaLevel);
    // Out of the car and swimming, below the flight ceiling: the warning is gone.
    Seconds(0.2f);
    EXPECT_FALSE(danger->IsActive);
}

TEST_F(DemoCityHeroBody, TheCameraGoesUnderWaterWithTheHeroAndComesUpWithHim) {
    UnderwaterEffect* underwater = UnderwaterEffect::Instance();
    ASSERT_NE(underwater, nullptr);
    Seconds(1.0f);
    EXPECT_FALSE(underwater->effectEnabled);

    // Three metres under the river's surface: the sensor reports the surface and the camera,
    // which follows him, is under it.
    Place(hero->gameObject(), city::InRiver + Vector3(0, -3.0f, 0));
    bool under = false;
    for (int i = 0; i < 25 && !under; ++i) {
        Frames(1, 0.02f);
        under = underwater->effectEnabled;
    }
    EXPECT_TRUE(under);
    EXPECT_FLOAT_EQ(underwater->depth, city::SeaLevel);

    // Back on dry land, the camera surfaces with him.
    Place(hero->gameObject(), city::SpawnPoint + Vector3(0, 0.1f, 0));
    Seconds(1.0f);
    EXPECT_FALSE(underwater->effectEnabled);
}

TEST_F(DemoCityHeroBody, TrafficSpawnsFastWhileTheHeroIsDowntownAndStopsASecondAfterHeLeaves) {
    Seconds(0.2f);
    EXPECT_TRUE(FastSpawnArea::PlayerInArea()) << "the spawn point lies downtown";

    // Far up the avenue, out of every area.
    Place(hero->gameObject(), Vector3(city::SidewalkOffset, city::SidewalkHeight + 0.1f, 330.0f));
    Seconds(0.5f);
    EXPECT_TRUE(FastSpawnArea::PlayerInArea()) << "for a second after he left";
    Seconds(1.0f);
    EXPECT_FALSE(FastSpawnArea::PlayerInArea());
}

TEST_F(DemoCityHeroBody, AShotThroughTheCrosshairHitsACarOrAPersonStraightAhead) {
    WeaponController* holder = PlayerManager::Instance()->WeaponController.get();
    ASSERT_NE(holder, nullptr);
    holder->ChooseSlot(2);
    Seconds(2.0f);   // the pistol in hand, the camera settled behind the hero
    auto* pistol = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    TargetManager* targets = TargetManager::Instance();
    ASSERT_NE(targets, nullptr);
    Camera* camera = targets->Camera.get();
    ASSERT_NE(camera, nullptr);

    const Vector3 feet = hero->transform()->position();
    const Vector3 ahead = hero->transform()->forward();
    const Vector3 right = hero->transform()->right();
    auto* vehicle = FindObjectOfType<DrivableVehicle>();
    ASSERT_NE(vehicle, nullptr) << "the garage's car";
    GameObject* car = vehicle->gameObject();
    GameObject* civilianTemplate = SceneManager::GetActiveScene().FindTemplate("Civilian");
    ASSERT_NE(civilianTemplate, nullptr);
    GameObject* person = PoolManager::Instance().GetFromPool(civilianTemplate, feet + ahead * 30.0f, Quaternion::identity);
    ASSERT_NE(person, nullptr);

    const struct {
        const char* name;
        GameObject* target;
        Vector3 at;   // where it stands
        float yaw;    // degrees about y from the hero's heading
    } cases[] = {
        {"a car broadside 8 m ahead", car, feet + ahead * 8.0f + Vector3(0, 0.5f, 0), 90.0f},
        {"a person 8 m ahead", person, feet + ahead * 8.0f + right * 0.3f, 180.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 away = feet + ahead * 30.0f + right * 10.0f;
        for (const auto& other : cases) Place(other.target, away + Vector3(0, 0, &other == &c ? 0.0f : 10.0f));
        Place(c.target, c.at, hero->transform()->rotation() * Quaternion::Euler(0, c.yaw, 0));
        Seconds(0.6f);   // standing, and the auto-aim probe has looked again

        // The crosshair's ray passes beside the hero: the auto-aim never takes him.
        EXPECT_NE(targets->AutoAimTarget.get(), hero->transform());
        Vector3 direction;
        CastResult& shot = targets->ShootFromCamera(hero, Vector3::zero, direction, 0.0f, pistol, true);
        ASSERT_NE(shot.TargetObject.get(), nullptr);
        EXPECT_TRUE(shot.TargetObject->transform()->IsChildOf(c.target->transform()))
            << "hit " << shot.TargetObject->name;
        // The shot flies along the view, not steeply up or down from it.
        const float off = Vector3::Angle(direction, camera->transform()->forward());
        EXPECT_LT(off, 10.0f);
    }
}
