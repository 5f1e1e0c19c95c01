// The achievement lists: the in-game list shows one pooled line per achievement of the running
// manager with its progress and state in the list's language, and gives its lines back when it
// closes; the menu list shows the manager template's achievements with the saved progress where
// there is one.
#include <gtest/gtest.h>

#include "core/saved_data/base_profile.h"
#include "progression/achievements/achievement_kinds.h"
#include "tests/progression/quests/quest_fixture.h"
#include "ui/achievements/achievement_panels.h"

namespace {

using namespace game;

// Checks two lists that draw achievements with the same kind of line. The in-game test starts a
// manager through the quest fixture, registers three initialised achievements in it and opens the
// panel, which fills its lines from their live state. The menu test starts no manager: its view
// takes the titles from a template and the progress from the profile. In both, the panel object is
// built inactive, given its holder and line template and then activated, because activation is
// what fills the list. Both end by closing and reopening the panel to see that lines do not pile
// up.
class AchievementPanelsTest : public fixtures::QuestTest {
protected:
    // A line template: texts, icon, slider, status and the two state containers.
    GameObject* LineTemplate() {
        GameObject* line = SceneManager::GetActiveScene().CreateTemplate("AchievementLine");
        line->AddComponent<RectTransform>();
        auto* item = line->AddComponent<AchievementPanelItem>();
        auto text = [&](const char* name) { return GameObject::Create(name, line->transform())->AddComponent<Text>(); };
        item->AchievName = text("Name");
        item->AchievDescription = text("Description");
        item->AchievIcon = GameObject::Create("Icon", line->transform())->AddComponent<Image>();
        item->StatusSlider = GameObject::Create("Slider", line->transform())->AddComponent<Slider>();
        item->StatusText = text("Status");
        item->DoneContrainer = GameObject::Create("Done", line->transform())->AddComponent<RectTransform>();
        item->NotDoneContainer = GameObject::Create("NotDone", line->transform())->AddComponent<RectTransform>();
        return line;
    }
    // Hangs a new achievement under the given object, names that object after the title and sets
    // the texts. It neither calls Init nor registers the achievement; the in-game test does both
    // itself, while the menu test leaves its template as it is.
    template <class T>
    static T* Add(GameObject* manager, const char* title, const char* description) {
        auto* achievement = GameObject::Create(title, manager->transform())->AddComponent<T>();
        achievement->achievementName = title;
        achievement->achievementDiscription = description;
        return achievement;
    }
};

TEST_F(AchievementPanelsTest, TheInGameListShowsEveryAchievementsProgressAndGivesItsLinesBack) {
    Manager(std::string("[]"));
    GameObject* managerObject = events->gameObject();
    // Achievements woken under the running manager, as the scene has them.
    auto* kills = Add<KillAchievement>(managerObject, "Kill Machine", "Kill 50 people");
    auto* tank = Add<DrownTankAchievement>(managerObject, "Submarine", "Drow a tank");
    auto* store = Add<GetStoreAchievement>(managerObject, "Custom", "A text of no list");
    for (Achievement* a : {static_cast<Achievement*>(kills), static_cast<Achievement*>(tank), static_cast<Achievement*>(store)}) {
        a->Init();
        events->allAchievements.emplace_back(a);
    }
    // Progress is set before the panel opens, since the lines are checked right after activation
    // with no frame in between.
    kills->achiveParams.achiveCounter = 3;
    tank->achiveParams.isDone = true;

    GameObject* panelObject = GameObject::Create("AchievementsPanel");
    panelObject->SetActive(false);
    GameObject* holder = GameObject::Create("Holder", panelObject->transform());
    auto* panel = panelObject->AddComponent<AchievmentPanel>();
    panel->achievHolder = holder->AddComponent<RectTransform>();
    panel->AchievPanelItem = LineTemplate();
    panelObject->SetActive(true);

    ASSERT_EQ(panel->achievItems.size(), 3u);
    // Rows follow the order in which the achievements were registered. The test does not set the
    // targets: 50 and 10 come from the achievements themselves, so a counter of 3 reads "3 / 50"
    // and the untouched one "0 / 10".
    const struct {
        const char* name;
        const char* description;
        bool slider;
        const char* status;
        bool done;
    } expected[] = {
        {"杀戮机器", "击杀50个敌人", true, "3 / 50", false},
        {"潜艇", "开走坦克", false, "", true},   // a target of 0: no slider
        {"Custom", "A text of no list", true, "0 / 10", false},
    };
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(expected[k].name);
        AchievementPanelItem* line = panel->achievItems[k].get();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->transform()->parent(), holder->transform());
        EXPECT_EQ(line->AchievName->text, expected[k].name);
        EXPECT_EQ(line->AchievDescription->text, expected[k].description);
        EXPECT_EQ(line->StatusSlider->gameObject()->activeSelf(), expected[k].slider);
        EXPECT_EQ(line->StatusText->text, expected[k].status);
        EXPECT_EQ(line->DoneContrainer->gameObject()->activeSelf(), expected[k].done);
        EXPECT_EQ(line->NotDoneContainer->gameObject()->activeSelf(), !expected[k].done);
    }
    // Kept as a plain pointer because closing the panel empties achievItems; the line itself lives
    // on, inactive, and can still be asked for its state.
    AchievementPanelItem* first = panel->achievItems[0].get();
    EXPECT_FLOAT_EQ(first->StatusSlider->maxValue(), 50.0f);
    EXPECT_FLOAT_EQ(first->StatusSlider->value(), 3.0f);
    EXPECT_FALSE(first->StatusSlider->interactable());
    EXPECT_EQ(kills->achievementName, "Kill Machine") << "only the shown text is swapped";

    panelObject->SetActive(false);
    EXPECT_TRUE(panel->achievItems.empty());
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the line went back to the pool";
    // The child count guards against lines left under the holder: if the first three had stayed
    // there beside three new ones, it would be 6.
    panelObject->SetActive(true);
    EXPECT_EQ(panel->achievItems.size(), 3u) << "opened again: one line each, no more";
    EXPECT_EQ(holder->transform()->childCount(), 3);
}

TEST_F(AchievementPanelsTest, TheMenuListShowsSavedProgressOnlyWhereThereIsSome) {
    GameObject* managerTemplate = SceneManager::GetActiveScene().CreateTemplate("GameEventManager");
    Add<KillAchievement>(managerTemplate, "Kill Machine", "Kill 50 people");
    Add<DieAchievment>(managerTemplate, "Ferno Style", "Die 20 times");
    Add<GetLevellAchievement>(managerTemplate, "Hidden", "Switched off")->gameObject()->SetActive(false);
    Achievement::RegisterTypes();
    // Stored under the title that the template's achievement carries. The values mean not done and
    // 7 of 50, so the line reads "7 / 50" with its not-done container on.
    BaseProfile::StoreValue(Achievement::SaveLoadAchievmentStruct(false, 7, 50), "Kill Machine");

    GameObject* panelObject = GameObject::Create("MenuAchievements");
    panelObject->SetActive(false);
    GameObject* holder = GameObject::Create("Holder", panelObject->transform());
    GameObject::Create("Stale", holder->transform());
    auto* view = panelObject->AddComponent<AchievmentsViewController>();
    view->achievHolder = holder->AddComponent<RectTransform>();
    view->AchievPanelItem = LineTemplate();
    view->GameEventManagerPrefab = managerTemplate;
    panelObject->SetActive(true);
    Frame();

    // Inactive lines are asked for as well, so a line that was made but hidden would still raise
    // the count.
    std::vector<AchievementPanelItem*> lines = holder->GetComponentsInChildren<AchievementPanelItem>(true);
    ASSERT_EQ(lines.size(), 2u) << "the stale child is gone and the inactive achievement is left out";
    EXPECT_EQ(lines[0]->AchievName->text, "Kill Machine") << "the menu list keeps the template's texts";
    EXPECT_TRUE(lines[0]->StatusSlider->gameObject()->activeSelf());
    EXPECT_EQ(lines[0]->StatusText->text, "7 / 50");
    EXPECT_TRUE(lines[0]->NotDoneContainer->gameObject()->activeSelf());
    EXPECT_EQ(lines[1]->AchievName->text, "Ferno Style");
    // With nothing saved there is neither a counter nor a done flag to show, so both state
    // containers are off. An achievement saved as unfinished differs from this by showing
    // NotDoneContainer.
    EXPECT_FALSE(lines[1]->StatusSlider->gameObject()->activeSelf()) << "nothing saved: the texts alone";
    EXPECT_FALSE(lines[1]->DoneContrainer->gameObject()->activeSelf());
    EXPECT_FALSE(lines[1]->NotDoneContainer->gameObject()->activeSelf());
    EXPECT_FALSE(BaseProfile::HasKey("Ferno Style")) << "the menu list reads the store, it never writes it";

    panelObject->SetActive(false);
    // Reopening has to clear the two lines of the first opening as well as make new ones;
    // otherwise the count would be 4.
    panelObject->SetActive(true);
    Frame();
    EXPECT_EQ(holder->GetComponentsInChildren<AchievementPanelItem>(true).size(), 2u) << "opened again: rebuilt, not added to";
}

} // namespace
