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

} // namespace
