// The demo city's scripted quests as a player meets them: the boss who comes out armed at his
// quest's collect task, fights, and whose death sends the hero away; and the smugglers' boat
// that carries the hero out, waits while a pirate stands on the jetty and ends the ride at its
// last point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "camera_input/camera/camera_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/npc/smart/smart_humanoid_weapon_controller.h"
#include "combat/weapons/weapon.h"
#include "content/city/city_places.h"
#include "content/quest_net.h"
#include "core/world/sector_manager.h"
#include "platform/input/cross_platform_input_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/quests/qwest.h"
#include "progression/quests/qwest_profile.h"
#include "progression/quests/scripted_quests.h"
#include "progression/respawners/object_respawner.h"
#include "tests/fixtures/game_scene_fixture.h"

namespace {

using namespace game;
namespace places = content::quest_places;

class DemoCityScriptedQuestsTest : public fixtures::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        hero = PlayerManager::Instance()->Player.get();
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        CrossPlatformInputManager::SetAxis("Vertical", 0.0f);
        GameSceneTest::TearDown();
    }

    // The quests before `name` in the tree count as done, and `name` is started.
    static void OpenAndStart(const std::vector<std::string>& before, const std::string& name) {
        GameEventManager& events = GameEventManager::Instance();
        for (const std::string& done : before) {
            std::shared_ptr<Qwest> quest = events.FindQwest(done);
            ASSERT_TRUE(quest) << done;
            events.QwestResolved(quest.get());
        }
        ASSERT_NE(events.StartPointOf(events.FindQwest(name).get()), nullptr) << name << " waits at its start point";
        ASSERT_TRUE(events.StartQwest(events.FindQwest(name))) << name;
    }

    // The hero on foot at `at`, facing `facing`, with the camera behind him (as the demo's cut
    // puts him).
    void Place(const Vector3& at, const Quaternion& facing = Quaternion::identity) {
        if (auto* body = hero->GetComponent<Rigidbody>()) {
            body->set_position(at);
            body->set_rotation(facing);
            body->set_velocity(Vector3::zero);
        }
        hero->transform()->SetPositionAndRotation(at, facing);
        Physics::SyncTransforms();
        if (CameraManager* cameras = CameraManager::Instance()) {
            cameras->SetCameraTarget(hero->transform());
            if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->Reset();
        }
    }
    // Puts the hero 4 m short of `point` facing it along `heading` (0 north, 90 east) and walks
    // him onto it.
    void WalkOnto(const Vector3& point, float heading) {
        const Quaternion facing = Quaternion::Euler(0, heading, 0);
        Place(point - facing * Vector3(0, 0, 4.0f), facing);
        CrossPlatformInputManager::SetAxis("Vertical", 1.0f);
        Seconds(1.5f);
        CrossPlatformInputManager::SetAxis("Vertical", 0.0f);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / 0.02f)), 0.02f); }

    static std::string CurrentTask(const std::string& quest) {
        Qwest* running = GameEventManager::Instance().IsCurrentQuestActive(quest);
        BaseTask* task = running ? running->GetCurrentTask() : nullptr;
        return task ? task->TaskText : "";
    }

    Player* hero = nullptr;
};

} // namespace

TEST_F(DemoCityScriptedQuestsTest, TheBossComesOutArmedAtTheCollectTaskFightsAndHisDeathSendsTheHeroAway) {
    // The hero comes up the avenue to the quest's start: the boss's corner comes into view.
    Place(places::BossStart - Vector3(0, 0, 10.0f));
    Seconds(3.0f);
    ASSERT_TRUE(SectorManager::Instance()->IsInActiveSector(places::Boss));
    OpenAndStart({"Morning run", "Errand"}, "Kill the boss");
    auto* script = FindObjectOfType<BossQuest>(true);
    ASSERT_NE(script, nullptr);
    ObjectRespawner* respawner = script->BossRespawner.get();
    ASSERT_NE(respawner, nullptr);

    // He is placed, but keeps out of sight until the hideout is found.
    Seconds(1.0f);
    EXPECT_EQ(CurrentTask("Kill the boss"), "Find the boss's hideout in the north-east")
        << "nothing but the hero moves the quest on";
    GameObject* boss = respawner->controlledObject.get();
    ASSERT_NE(boss, nullptr) << "placed when his quest starts";
    EXPECT_FALSE(boss->activeSelf());

    WalkOnto(places::BossHideout, 0.0f);
    ASSERT_EQ(CurrentTask("Kill the boss"), "Take the case from the boss");
    ASSERT_EQ(respawner->controlledObject.get(), boss) << "still his respawner's";
    ASSERT_TRUE(boss->activeSelf()) << "the collect task brings him out";
    auto* controller = dynamic_cast<SmartHumanoidController*>(boss->GetComponent<BaseNPC>()->CurrentController());
    ASSERT_NE(controller, nullptr) << "he fights";
    ASSERT_NE(controller->WeaponController.get(), nullptr);
    ASSERT_NE(controller->WeaponController->CurrentWeapon(), nullptr) << "a gun in hand";

    // Standing before him, the hero is shot at.
    const float health = hero->Health.Current;
    Seconds(5.0f);
    EXPECT_LT(hero->Health.Current, health) << "the boss shoots the hero who came for him";
    EXPECT_TRUE(boss->activeSelf());

    auto* status = boss->GetComponent<HumanoidStatusNPC>();
    ASSERT_NE(status, nullptr);
    status->Die(hero);
    Frames(2);
    EXPECT_EQ(CurrentTask("Kill the boss"), "Get away to the avenue") << "his death moves the quest on";
    WalkOnto(places::BossGetAway, 0.0f);
    EXPECT_TRUE(QwestProfile::QwestStatus().contains("Kill the boss"));
}

TEST_F(DemoCityScriptedQuestsTest, TheSmugglersBoatWaitsAtTheFifthPointWhileAPirateStandsAndEndsTheRideAtTheJetty) {
    OpenAndStart({"Morning run", "Errand", "Kill the boss"}, "Eliminate contrabandists");
    auto* boat = FindObjectOfType<BoatPirateQuest>(true);
    ASSERT_NE(boat, nullptr);
    ASSERT_EQ(boat->PiratesRespawners.size(), 2u);
    ASSERT_TRUE(boat->Obstacles && boat->HeroShip);
    EXPECT_FALSE(boat->Obstacles->activeSelf()) << "the buoys wait for the ride";

    // He walks east along the pier to its end and on over the gangway onto the deck.
    WalkOnto(places::Boarding, 90.0f);
    EXPECT_EQ(CurrentTask("Eliminate contrabandists"), "Clear the smugglers' jetty");
    EXPECT_FALSE(boat->IsQuestActive) << "the ride starts on the deck";
    CrossPlatformInputManager::SetAxis("Vertical", 1.0f);
    for (int i = 0; i < 50 * 3 && !boat->IsQuestActive; ++i) Frame();
    CrossPlatformInputManager::SetAxis("Vertical", 0.0f);
    ASSERT_TRUE(boat->IsQuestActive) << "the hero boards the boat";
    EXPECT_TRUE(boat->Obstacles->activeSelf());
    EXPECT_EQ(hero->transform()->parent(), boat->HeroShip->transform());

    // Out past the buoys to the fifth point, where the jetty is in view: the pirates stand
    // there, and the boat waits for them.
    const Vector3 wait = places::ShipPoints[BoatPirateQuest::WaitPoint];
    for (int i = 0; i < 50 * 60 && (boat->HeroShip->transform()->position() - wait).magnitude() > 0.2f; ++i) Frame();
    Seconds(5.0f);
    EXPECT_LT((boat->HeroShip->transform()->position() - wait).magnitude(), 0.2f) << "the boat waits at the fifth point";
    EXPECT_GT(hero->transform()->position().y, content::city::SeaLevel) << "on board, not dragged through the water";
    EXPECT_LT((hero->transform()->position() - wait).magnitude(), 5.0f) << "on board";
    EXPECT_EQ(boat->i, BoatPirateQuest::WaitPoint);
    std::vector<HumanoidStatusNPC*> pirates;
    for (const Ref<ObjectRespawner>& respawner : boat->PiratesRespawners) {
        ASSERT_TRUE(respawner->IsObjectSpawned()) << "a pirate on the jetty";
        pirates.push_back(respawner->controlledObject->GetComponent<HumanoidStatusNPC>());
        ASSERT_NE(pirates.back(), nullptr);
    }

    pirates[0]->Die(hero);
    Seconds(2.0f);
    EXPECT_EQ(boat->i, BoatPirateQuest::WaitPoint) << "one pirate still stands";
    pirates[1]->Die(hero);
    Seconds(10.0f);
    EXPECT_FALSE(boat->IsQuestActive) << "the ride ends at the last point";
    EXPECT_LT((boat->HeroShip->transform()->position() - places::ShipPoints[places::ShipPointCount - 1]).magnitude(), 0.2f);
    EXPECT_FALSE(boat->Obstacles->activeSelf());
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_TRUE(QwestProfile::QwestStatus().contains("Eliminate contrabandists")) << "the jetty cleared";
}
