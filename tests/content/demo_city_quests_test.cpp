// The demo city's quests: the committed list is what the authoring nodes write, and the game
// scene reads it into a tree with its first quest waiting in the park.
#include <gtest/gtest.h>

#include "content/quest_net.h"
#include "progression/achievements/achievement_kinds.h"
#include "platform/app/resources.h"
#include "progression/events/game_event_manager.h"
#include "progression/quests/qwest.h"
#include "progression/quests/qwest_list.h"
#include "progression/quests/quest_tasks.h"
#include "progression/quests/scripted_quests.h"
#include "progression/respawners/object_respawner.h"
#include "tests/fixtures/game_scene_fixture.h"

namespace {

using namespace game;

class DemoCityQuestsTest : public fixtures::GameSceneTest {};

// The quest-list tool writes exactly the committed text: run `qwest_list_writer` and commit its
// output when this fails after a change of the nodes.
TEST_F(DemoCityQuestsTest, TheCommittedListIsWhatTheNodesWrite) {
    std::shared_ptr<platform::TextAsset> committed = platform::Resources::Load<platform::TextAsset>(content::QwestListAsset);
    ASSERT_TRUE(committed);
    EXPECT_TRUE(content::WriteQuestList() == committed->text) << "assets/quests/QwestList.json is stale";
}

TEST_F(DemoCityQuestsTest, TheGameReadsTheTreeWithTheFirstOneInThePark) {
    GameEventManager& events = GameEventManager::Instance();
    std::vector<std::string> names;
    for (const auto& quest : events.allQwests) names.push_back(quest->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Morning run", "Against the clock", "Joy ride", "Clean sweep", "Errand",
                                               "Kill the boss", "Eliminate contrabandists", "Special delivery",
                                               "Find the skull"}));
    ASSERT_EQ(events.availableQwests.size(), 1u);
    const std::shared_ptr<Qwest> first = events.availableQwests[0];
    EXPECT_EQ(first->Name, "Morning run");
    GameObject* start = events.StartPointOf(first.get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->transform()->position(), content::quest_places::MorningRunStart);
    EXPECT_EQ(events.FindQwest("Joy ride")->QwestTree[0]->Name, "Clean sweep");
    EXPECT_TRUE(events.FindQwest("Against the clock")->IsTimeQwest());
    EXPECT_EQ(events.allAchievements.size(), 11u);
    // The collection achievements count the city's own items of their kinds (the collections
    // wake after the game-event manager: the achievements take them up when they start).
    Frame();
    std::vector<std::pair<std::string, int>> collections;
    for (const Ref<Achievement>& achievement : events.allAchievements)
        if (const auto* collection = dynamic_cast<const CollectionAchievement*>(achievement.get()))
            collections.emplace_back(collection->achievementName, collection->achiveParams.achiveTarget);
    EXPECT_EQ(collections, (std::vector<std::pair<std::string, int>>{
                               {"We all float down here", 1}, {"Living Without a Mask", 2}, {"Art Gallery", 3}}));
}

// The scripted quests' scene objects are there and name the quests of the list they serve.
TEST_F(DemoCityQuestsTest, TheScriptedQuestsFindTheirQuestsAndObjects) {
    Frame();   // the scripts start
    GameEventManager& events = GameEventManager::Instance();
    auto* door = FindObjectOfType<DoorOpener>(true);
    ASSERT_NE(door, nullptr);
    EXPECT_NE(events.FindQwest(door->questName), nullptr);
    EXPECT_FALSE(door->IsDoorOpened);
    SkullQuest* skull = nullptr;
    for (SkullQuest* shown : FindObjectsOfType<SkullQuest>(true))
        if (shown->questName == "Find the skull") skull = shown;
    ASSERT_NE(skull, nullptr);
    EXPECT_NE(events.FindQwest(skull->questName), nullptr);
    ASSERT_TRUE(skull->Skull);
    EXPECT_FALSE(skull->Skull->activeSelf()) << "no quest runs: no skull";
    auto* boss = FindObjectOfType<BossQuest>(true);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->questName, BossNpcSwithcOff::questName);
    ASSERT_NE(events.FindQwest(boss->questName), nullptr);
    EXPECT_NE(dynamic_cast<CollectItemsTask*>(events.FindQwest(boss->questName)->TasksList[1].get()), nullptr)
        << "the boss comes out at the quest's collect task";
    ASSERT_TRUE(boss->BossRespawner);
    ASSERT_TRUE(boss->BossRespawner->ObjectPrefab);
    EXPECT_NE(boss->BossRespawner->ObjectPrefab->GetComponent<BossNpcSwithcOff>(), nullptr);
    EXPECT_FALSE(boss->BossRespawner->gameObject()->activeInHierarchy()) << "no boss is placed before his quest runs";
    EXPECT_EQ(FindObjectOfType<BossNpcSwithcOff>(), nullptr);
    auto* boat = FindObjectOfType<BoatPirateQuest>(true);
    ASSERT_NE(boat, nullptr);
    EXPECT_NE(events.FindQwest(BoatPirateQuest::QuestName), nullptr);
    EXPECT_EQ(boat->Points.size(), 6u) << "the boat waits at the fifth of them";
    EXPECT_EQ(boat->PiratesRespawners.size(), 2u);
    ASSERT_TRUE(boat->Obstacles);
    EXPECT_FALSE(boat->Obstacles->activeSelf());
    for (const Ref<ObjectRespawner>& pirate : boat->PiratesRespawners) {
        ASSERT_TRUE(pirate);
        EXPECT_FALSE(pirate->IsObjectSpawned()) << "no pirate before the smugglers' quest runs";
    }
}

} // namespace
