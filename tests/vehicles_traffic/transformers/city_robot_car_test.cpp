// The demo city's robot car as `city` plays it: the hero comes near its spot on the avenue in
// the north-west, a robot car comes out after him, stops beside him and turns into a robot
// that shoots him; once the hero is far away the robot goes back to the pool and frees its
// robot-car slot.
#include <gtest/gtest.h>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "content/city/robot_car_spots.h"
#include "core/pool/pool_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/transformers/robot_car_spot.h"
#include "vehicles_traffic/transformers/transformer.h"
#include "vehicles_traffic/transformers/transformer_autopilot.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace {

using namespace game;
using platform::Vector3;
namespace robots = content::city::robots;

class CityRobotCar : public fixtures::GameSceneTest {
protected:
    void Put(const Vector3& at, float heading) {
        hero->transform()->set_position(at);
        hero->transform()->set_rotation(Quaternion::Euler(0, heading, 0));
        if (Rigidbody* body = hero->GetComponent<Rigidbody>()) {
            body->set_position(at);
            body->set_velocity(Vector3::zero);
        }
    }
    Transformer* OutRobot() const {
        for (Transformer* robot : FindObjectsOfType<Transformer>())
            if (!robot->isPlayer && robot->gameObject()->activeInHierarchy()) return robot;
        return nullptr;
    }

    Player* hero = nullptr;
};

TEST_F(CityRobotCar, ARobotCarComesForTheHeroTurnsIntoARobotAndShootsHimThenLeavesWhenHeIsGone) {
    hero = PlayerManager::Instance()->Player.get();
    ASSERT_NE(hero, nullptr);
    TrafficManager& traffic = TrafficManager::Instance();
    Frames(2000);   // the traffic is up and the first robot car's wait is over
    ASSERT_TRUE(traffic.Awaked());
    auto* spot = GameObject::Find("RobotCarSpot")->GetComponent<RobotCarSpot>();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->CurrentCar(), nullptr) << "no robot car while the hero is far away";
    EXPECT_EQ(traffic.currentTransformersCount(), 0);

    // On the sidewalk 35 m east of the spot, looking at it.
    Put(robots::RobotCarSpot + Vector3(35.0f, 0.15f, 8.5f), 270.0f);
    Frames(40);
    DrivableVehicle* car = spot->CurrentCar();
    ASSERT_NE(car, nullptr) << "the hero's coming puts a robot car on the road";
    EXPECT_EQ(car->GetVehicleStatus()->Faction, Faction::Transformer);
    EXPECT_EQ(traffic.currentTransformersCount(), 1);
    EXPECT_NE(car->GetComponentInChildren<TransformerAutopilot>(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("a robot car RobotCar(Clone) comes after the hero"));

    // It stops by him and turns into a robot.
    Transformer* robot = nullptr;
    for (int i = 0; i < 1500 && !(robot = OutRobot()); ++i) Frame();
    ASSERT_NE(robot, nullptr) << "the car never let its robot out";
    EXPECT_TRUE(log.ContainsSubstring("RobotCar(Clone) turns into a robot, RobotNPC(Clone), that hunts the hero"));
    EXPECT_EQ(spot->CurrentCar(), nullptr) << "the robot took the car as its own and left it";
    EXPECT_EQ(traffic.currentTransformersCount(), 1) << "the robot holds the slot now";
    EXPECT_LT(Vector3::Distance(robot->transform()->position(), hero->transform()->position()), 25.0f);
    for (int i = 0; i < 400 && robot->transformating; ++i) Frame();
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(robot->robotModel->activeSelf());

    // It fights him.
    const float before = hero->Health.Current;
    for (int i = 0; i < 1000 && hero->Health.Current >= before; ++i) Frame();
    auto* smart = dynamic_cast<SmartHumanoidController*>(robot->GetComponent<BaseNPC>()->CurrentController());
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->EnemyTarget(), hero);
    EXPECT_LT(hero->Health.Current, before);
    EXPECT_TRUE(log.ContainsSubstring("RobotNPC(Clone) hits the hero"));

    // The hero far away: the robot's sector goes quiet and the robot back to the pool.
    Put(Vector3(-394.0f, 0.15f, -180.0f), 0.0f);
    GameObject* robotObject = robot->gameObject();
    for (int i = 0; i < 500 && PoolManager::Instance().InUse(robotObject); ++i) Frame();
    EXPECT_FALSE(PoolManager::Instance().InUse(robotObject));
    EXPECT_EQ(traffic.currentTransformersCount(), 0);
    EXPECT_TRUE(log.ContainsSubstring("RobotNPC(Clone) leaves; robot cars and robots out: 0"));
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
}

} // namespace
