// The quest list shows one line per active quest, marks the marked one, and its cancel button
// fails a quest and puts its start point back; the reward panel lists what a reward gives.
#include <gtest/gtest.h>

#include "progression/quests/qwest_complete_panel.h"
#include "progression/quests/qwest_panels.h"
#include "tests/progression/quests/quest_fixture.h"

namespace {

using namespace game;
using platform::Vector3;

class QwestPanelsTest : public fixtures::QuestTest {
protected:
    QwestPanelManager* List(int lines) {
        GameObject* panel = GameObject::Create("QuestPanel");
        // The panel stays off while it is put together, so it is first shown by the test, when its
        // sprites and records are all in place.
        panel->SetActive(false);
        auto* manager = panel->AddComponent<QwestPanelManager>();
        manager->markSprite = std::make_shared<Sprite>();
        manager->defaultSprite = std::make_shared<Sprite>();
        for (int i = 0; i < lines; ++i) {
            GameObject* line = GameObject::Create("Line" + std::to_string(i), panel->transform());
            line->AddComponent<Image>();
            GameObject::Create("Text", line->transform())->AddComponent<Text>()->text = i == 0 ? "You don't have quests" : "";
            manager->Records.emplace_back(line->AddComponent<QwestUIRecord>());
        }
        return manager;
    }
    GameObject* Line(QwestPanelManager* list, int k) { return list->Records[static_cast<std::size_t>(k)]->gameObject(); }
    std::string TextOf(QwestPanelManager* list, int k) { return Line(list, k)->transform()->GetChild(0)->GetComponent<Text>()->text; }
};

TEST_F(QwestPanelsTest, TheListShowsOneLinePerActiveQuestAndMarksTheMarkedOne) {
    auto walk = Quest("Walk", {Reach({1, 0, 0})});
    walk->TasksList[0]->TaskText = "Go";
    Manager({walk});
    QwestPanelManager* list = List(3);
    list->gameObject()->SetActive(true);
    EXPECT_TRUE(Line(list, 0)->activeSelf()) << "no quests: only the no-quests line";
    EXPECT_FALSE(Line(list, 1)->activeSelf());
    EXPECT_EQ(TextOf(list, 0), "你没有任务");

    // The panel is already open when the quest starts, so the list is refreshed by a direct call
    // of OnPanelOpen; switching on an active object would change nothing.
    ASSERT_TRUE(events->StartQwest(Read("Walk")));
    list->OnPanelOpen();
    EXPECT_FALSE(Line(list, 0)->activeSelf());
    EXPECT_TRUE(Line(list, 1)->activeSelf());
    // A line joins the quest's name and the text of its current task with a colon.
    EXPECT_EQ(TextOf(list, 1), "Walk: Go");
    EXPECT_EQ(Line(list, 1)->GetComponent<Image>()->sprite, list->markSprite);
}

TEST_F(QwestPanelsTest, CancellingTheTimedQuestEndsTheCountdownAndPlacesItAgain) {
    auto timed = Quest("Timed", {Reach({2, 0, 0})});
    timed->TimerValue = 30;
    auto other = Quest("Other", {Reach({3, 0, 0})});
    Manager({other, timed});
    // Other goes first, because no quest could start once the countdown of Timed is running.
    ASSERT_TRUE(events->StartQwest(Read("Other")));
    ASSERT_TRUE(events->StartQwest(Read("Timed")));
    QwestPanelManager* list = List(4);
    list->gameObject()->SetActive(true);
    EXPECT_EQ(Line(list, 1)->GetComponent<Image>()->sprite, list->defaultSprite);
    EXPECT_EQ(Line(list, 2)->GetComponent<Image>()->sprite, list->markSprite) << "the last started is marked";
    // The click moves the mark to Other. The cancel below then acts on a quest that is not marked,
    // so it must go by the quest of its own line and not by the mark.
    Line(list, 1)->GetComponent<QwestUIRecord>()->RecordClick();
    EXPECT_EQ(events->MarkedQwest, Read("Other"));

    Line(list, 2)->GetComponent<QwestUIRecord>()->CancelQwest();
    EXPECT_FALSE(timer->countdown);
    EXPECT_EQ(events->CurrentTimeQwest, nullptr);
    EXPECT_FALSE(Active("Timed"));
    EXPECT_TRUE(Available("Timed"));
    // Being available again is not enough: the quest also needs a new start point in the world, or
    // the player could not take it.
    EXPECT_NE(events->StartPointOf(Read("Timed").get()), nullptr);
}

TEST_F(QwestPanelsTest, TheRewardPanelListsEachPartAndAnEmptyRewardShowsNothing) {
    GameObject* panelObject = GameObject::Create("Panel");
    auto* panel = panelObject->AddComponent<QwestCompletePanel>();
    panel->MissionCompletePanel = GameObject::Create("Window", panelObject->transform());
    panel->MissionCompletePanel->SetActive(false);
    panel->ContentContainer = GameObject::Create("Content", panelObject->transform())->transform();
    // The line is a template with its text already linked, and the panel makes its reward lines
    // from it.
    GameObject* line = SceneManager::GetActiveScene().CreateTemplate("Line");
    line->AddComponent<QwestCompleteLineContent>()->TextSample = GameObject::Create("Text", line->transform())->AddComponent<Text>();
    panel->LineWithTextSample = line;

    panel->ShowCompletedQwestInfo("任务完成", UniversalReward{});
    EXPECT_FALSE(panel->MissionCompletePanel->activeSelf()) << "nothing to give: no panel";
    // The panel stops the game's time while it is shown. With nothing to show, time must run on,
    // or the player would stand still with no window to close.
    EXPECT_EQ(platform::Time::timeScale, 1.0f);

    // A reward is written as experience, amount, whether the amount is in gems, one more number,
    // and the changes by faction. In both cases with a VIP part it is a fifth of the base: 100
    // gives 20 and 50 gives 10, while gems get none. A change of 2 gives a plus line, -1 a minus
    // line and 0 no line, and the size of the change is not shown.
    const struct {
        const char* name;
        int vip;
        UniversalReward reward;
        std::vector<std::string> lines;
    } cases[] = {
        {"money", 0, {0, 100, false, 0, {}}, {"+100 金钱!"}},
        {"money at a VIP level", 2, {0, 100, false, 0, {}}, {"+100 + 20 金钱!"}},
        {"experience at a VIP level", 1, {50, 0, false, 0, {}}, {"+50 + 10 经验!"}},
        {"gems without a VIP part", 2, {0, 5, true, 0, {}}, {"+5 宝石!"}},
        {"experience", 0, {40, 0, false, 0, {}}, {"+40 经验!"}},
        {"relations", 0, {0, 0, false, 0, {{Faction::Police, 2}, {Faction::Gang, 0}, {Faction::Mafia, -1}}},
         {"+Police respect", "-Mafia respect"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is set for every case, since it would otherwise carry over from the case
        // before.
        PlayerInfoManager::set_VipLevel(c.vip);
        // Nothing closes the panel between the cases, so the lines of the previous reward have to
        // be cleared before the new ones are added.
        panel->ShowCompletedQwestInfo("任务完成", c.reward);
        EXPECT_TRUE(panel->MissionCompletePanel->activeSelf());
        EXPECT_EQ(panel->LineTexts(), c.lines) << "a second completion refills the panel";
    }
    EXPECT_EQ(platform::Time::timeScale, 0.0f);
}

} // namespace
