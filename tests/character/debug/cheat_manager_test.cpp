/*
 * Checks, in development builds alone, that each cheat changes the player's real state: money,
 * gems, health, stamina, experience, the marked quest and the hero's position. The fixture wires a
 * cheat manager to a panel and a map, and the tests call its methods directly or by name through
 * SendMessage. They then read the result from the hero, the saved player values or the quest.
 * Without CITY_DEV_BUILD the file compiles to no tests.
 */
#include <gtest/gtest.h>

#include "character/debug/cheat_manager.h"

#if CITY_DEV_BUILD
#include <memory>

#include "core/scenes/game_manager.h"
#include "progression/quests/qwest.h"
#include "progression/stats/level_manager.h"
#include "tests/character/hero_fixture.h"
#include "ui/map/mini_map.h"

namespace game {
namespace {

class CheatManagerTest : public fixtures::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        panel = GameObject::Create("CheatPanel");
        // Hidden at first, so that finding it active later proves the manager showed it.
        panel->SetActive(false);
        GameObject* mapObject = GameObject::Create("MiniMap");
        map = mapObject->AddComponent<MiniMap>();
        mark = GameObject::Create("UserMark");
        map->UserMark = mark;
        GameObject* cheatsObject = GameObject::Create("Cheats");
        // The object stays inactive while the component is added, so cheatPanel is already set
        // when the manager wakes on activation.
        cheatsObject->SetActive(false);
        cheats = cheatsObject->AddComponent<CheatManager>();
        cheats->cheatPanel = panel;
        cheatsObject->SetActive(true);
        Frame();
    }

    GameObject* panel = nullptr;
    GameObject* mark = nullptr;
    MiniMap* map = nullptr;
    CheatManager* cheats = nullptr;
};

TEST_F(CheatManagerTest, ShowsItsPanelAndTakesTheHeroAndMap) {
    EXPECT_TRUE(panel->activeSelf()) << "a development build shows the panel";
    EXPECT_EQ(cheats->player.get(), hero);
    EXPECT_EQ(cheats->miniMap.get(), map);
}

TEST_F(CheatManagerTest, ButtonsAddToThePlayersValues) {
    PlayerInfoManager::set_Money(5);
    PlayerInfoManager::set_Gems(7);
    // Calling by name also checks that the method is registered under the text a button would
    // send.
    cheats->SendMessage("AddMoney");
    EXPECT_EQ(PlayerInfoManager::Money(), 5 + cheats->moneyForAdd);
    cheats->SendMessage("GetWeapon");
    EXPECT_EQ(PlayerInfoManager::Money(), 5 + 2 * cheats->moneyForAdd) << "the weapon button pays money too";
    cheats->SendMessage("AddGems");
    EXPECT_EQ(PlayerInfoManager::Gems(), 7 + cheats->GemsForAdd);

    // Money near its maximum stays within its bounds instead of wrapping.
    PlayerInfoManager::set_Money(PlayerInfoManager::MoneyMaxValue - 1);
    cheats->AddMoney();
    EXPECT_EQ(PlayerInfoManager::Money(), PlayerInfoManager::MoneyMaxValue);
}

TEST_F(CheatManagerTest, HealthAndStaminaAreFilled) {
    hero->Health.Setup(10.0f, 100.0f);
    // The amount lies above the old maximum of 100, so both the maximum and the current health
    // have to rise to 5000.
    cheats->healthForAdd = 5000;
    cheats->AddHealth();
    EXPECT_FLOAT_EQ(hero->Health.Max, 5000.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 5000.0f);

    hero->stats.stamina.Max = 80.0f;
    hero->stats.stamina.Set(3.0f);
    cheats->ResetStamina();
    EXPECT_FLOAT_EQ(hero->stats.stamina.Current, 80.0f);
}

TEST_F(CheatManagerTest, ExperienceGoesThroughTheLevels) {
    auto* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
    Frame();
    const int level = PlayerInfoManager::Level();
    // Exactly the amount one level needs, so the level should rise by one and no more.
    cheats->expForAdd = levels->ExpForNextLevel;
    cheats->AddExperience();
    EXPECT_EQ(PlayerInfoManager::Level(), level + 1) << "enough experience for one level";
}

TEST_F(CheatManagerTest, CompleteTaskMovesTheMarkedQuestOn) {
    // The flag is switched on for the message about the missing quest and off again, because it is
    // static and would outlast this test.
    GameManager::ShowDebugs = true;
    cheats->CompleteTask();
    EXPECT_TRUE(log.ContainsSubstring("no marked qwest"));
    GameManager::ShowDebugs = false;

    auto quest = std::make_shared<Qwest>();
    auto first = std::make_shared<BaseTask>();
    auto second = std::make_shared<BaseTask>();
    // Completing a task follows this link, not the order in TasksList; second has no link, so
    // completing it ends the quest.
    first->NextTask = second;
    quest->TasksList = {first, second};
    quest->Init();
    events->MarkedQwest = quest;

    cheats->SendMessage("CompleteTask");
    EXPECT_EQ(quest->GetCurrentTask(), second.get());
    EXPECT_FALSE(first->IsStarted());
    EXPECT_TRUE(second->IsStarted());
    cheats->CompleteTask();
    EXPECT_EQ(quest->GetCurrentTask(), nullptr);
    EXPECT_TRUE(quest->IsCompleted()) << "the last task's next is none: the quest completes";
}

TEST_F(CheatManagerTest, TeleportPutsTheHeroOnWhatLiesUnderTheMark) {
    GameObject* roof = GameObject::Create("Roof");
    roof->AddComponent<BoxCollider>()->set_size(Vector3(10, 1, 10));
    // The box is 1 m thick and centred at 19.5, so its top is at 20. It spans 35 to 45 in x and z,
    // which covers the mark at (41, 39).
    roof->transform()->set_position(Vector3(40, 19.5f, 40));
    mark->transform()->set_position(Vector3(41, 0, 39));
    // A frame passes before the teleport so that the physics knows the roof at its new position.
    Frame();
    cheats->Teleport();
    const Vector3 at = hero->transform()->position();
    EXPECT_NEAR(at.x, 41.0f, 1e-3f);
    EXPECT_NEAR(at.y, 20.0f, 1e-3f) << "on the roof's top";
    EXPECT_NEAR(at.z, 39.0f, 1e-3f);

    // With no mark the hero stays where it is.
    map->UserMark = nullptr;
    cheats->Teleport();
    EXPECT_EQ(hero->transform()->position(), at);
    EXPECT_TRUE(log.ContainsSubstring("no map mark"));
}

} // namespace
} // namespace game
#endif
