// The demo city's robot hero as `city` plays it: the robot suit bought from the HUD's offer
// turns the hero into a robot, whose transformation button (the action button) shows on foot
// and in his car form's panel; he turns into a car and back, is refused where there is no
// room, and is himself again when the suit's time runs out.
#include <gtest/gtest.h>

#include <string>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/transformers/transformer.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace {

using namespace game;
using platform::CrossPlatformInputManager;
using platform::Vector3;

class CityRobotHero : public fixtures::GameSceneTest {
protected:
    void TearDown() override {
        CrossPlatformInputManager::SetButtonUp("Action");
        GameSceneTest::TearDown();
    }
    static Player* Hero() { return PlayerManager::Instance()->Player.get(); }
    static void Put(const Vector3& at, float heading) {
        Player* hero = Hero();
        hero->transform()->set_position(at);
        hero->transform()->set_rotation(Quaternion::Euler(0, heading, 0));
        if (Rigidbody* body = hero->GetComponent<Rigidbody>()) {
            body->set_position(at);
            body->set_velocity(Vector3::zero);
        }
    }
    static bool Shown(const std::string& path) {
        GameObject* object = GameObject::Find(path, true);
        return object && object->activeInHierarchy();
    }
    // A press of the action button held for a few frames, as a finger does.
    void PressAction() {
        CrossPlatformInputManager::SetButtonDown("Action");
        Frames(5);
        CrossPlatformInputManager::SetButtonUp("Action");
        Frames(2);
    }
    static constexpr const char* OnFootButton = "UI/Canvas/Game/Controls/Character/OnGroundControls/Transformation";
    static constexpr const char* CarButton = "UI/Canvas/Game/Controls/Car/Transformation";
};

TEST_F(CityRobotHero, TheSuitMakesHimARobotWhoTurnsIntoACarAndBackUntilItsTimeRunsOut) {
    Put(Vector3(-32.0f, 0.15f, 252.0f), 0.0f);   // on the central park's lawn, room all around
    Frames(100);
    EXPECT_FALSE(Shown(OnFootButton)) << "the hero himself does not transform";
    PlayerInfoManager::set_Money(5000);
    Tap("UI/Canvas/Game/Offers/Robot");
    EXPECT_TRUE(log.ContainsSubstring("Buy RobotSuit for 600 coins?"));
    Tap("UI/Canvas/YesNoPanel/Content/Yes");
    EXPECT_TRUE(log.ContainsSubstring("GameItemPlayerChanger: the hero is changed into RobotHero"));
    Player* robot = Hero();
    ASSERT_NE(robot, nullptr);
    ASSERT_TRUE(robot->IsTransformer);
    Transformer* form = robot->Transformer.get();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isPlayer);
    EXPECT_TRUE(Shown(OnFootButton));
    Frames(50);

    // Into the car: he rides in it, the car's panel offers the way back.
    PressAction();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    for (int i = 0; i < 300 && form->currentForm != TransformerForm::Car; ++i) Frame();
    ASSERT_EQ(form->currentForm, TransformerForm::Car);
    EXPECT_TRUE(log.ContainsSubstring("The hero turns into his car form, RobotHeroCar(Clone)"));
    ASSERT_TRUE(interactions->inVehicle);
    DrivableVehicle* car = interactions->LastDrivableVehicle.get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject()->name, "RobotHeroCar(Clone)");
    EXPECT_NE(car->controller.get(), nullptr) << "the robot drives his car form";
    EXPECT_TRUE(Shown(CarButton));
    EXPECT_FALSE(robot->rootModel->activeInHierarchy()) << "hidden inside the car";
    // Its hits are his.
    const float health = robot->Health.Current;
    car->GetVehicleStatus()->OnHit(DamageType::Bullet, nullptr, 20.0f, car->transform()->position(), Vector3::up, 0.0f);
    EXPECT_FLOAT_EQ(robot->Health.Current, health - 20.0f);
    Frames(60);

    // And back.
    PressAction();
    for (int i = 0; i < 300 && (form->transformating || form->currentForm != TransformerForm::Robot); ++i) Frame();
    EXPECT_EQ(form->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(log.ContainsSubstring("The hero is a robot again"));
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_TRUE(robot->rootModel->activeInHierarchy());
    EXPECT_FALSE(car->gameObject()->activeInHierarchy()) << "the car form went back to its pool";
    EXPECT_TRUE(Shown(OnFootButton));
    Frames(60);

    // Beside a tree of the park there is no room for the car: it stays a robot.
    Put(Vector3(-41.0f, 0.15f, 260.2f), 0.0f);
    Frames(30);
    PressAction();
    Frames(60);
    EXPECT_EQ(form->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(log.ContainsSubstring("RobotHero(Clone): no room to transform"));

    // The suit's 15 s run out: the hero is himself again and the button goes.
    for (int i = 0; i < 2000 && Hero()->IsTransformer; ++i) Frame();
    EXPECT_FALSE(Hero()->IsTransformer);
    EXPECT_TRUE(log.ContainsSubstring("GameItemPlayerChanger: the hero is in his own body again"));
    EXPECT_FALSE(Shown(OnFootButton));
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
}

} // namespace
