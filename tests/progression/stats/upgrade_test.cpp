// The upgrade screen: points, the five-point limit, the level gate, the button images and the
// stat widgets.
#include <gtest/gtest.h>

#include "core/saved_data/base_profile.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/stats/stat_bar.h"
#include "progression/stats/stat_icon.h"
#include "progression/stats/stat_text.h"
#include "progression/stats/stats_manager.h"
#include "progression/stats/upgrade_element.h"
#include "progression/stats/upgrade_list.h"
#include "progression/stats/upgrade_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// The tests drive the upgrade screen from stored values: a level, unspent points and the points
// already spent on Health. An UpgradeElement asks the UpgradeManager whether the level suffices,
// and a successful press saves the stat, takes a point and has the StatsManager recompute its
// values. The manager and the Info object must exist before a press, and the value list must be
// set before Init.
class UpgradeTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("Info")->AddComponent<PlayerInfoManager>();
        manager = GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
        // The entry at index n is the player level needed to spend a point when n are already
        // spent.
        manager->LevelPerStatLevel = {1, 5, 10, 15, 20};
        auto list = std::make_shared<UpgradeList>();
        StatsMas health;
        health.stat = StatsList::Health;
        health.values = {100, 120, 140, 160, 180, 200};
        list->Add(health);
        stats.upgradeValues = list;
        stats.Init();
        element = GameObject::Create("HealthButton")->AddComponent<UpgradeElement>();
        element->stat = StatsList::Health;
        element->ButtonImage = GameObject::Create("Image")->AddComponent<Image>();
        element->progressBar = GameObject::Create("Bar")->AddComponent<Slider>();
        // The bar counts spent points, so its range has to reach the limit of five for a full stat
        // to read 5.
        element->progressBar->set_maxValue(5);
    }
    UpgradeManager* manager = nullptr;
    UpgradeElement* element = nullptr;
    StatsManager stats;
};

// The stored points pick the table entry and the player level must be at least that entry. With 1
// spent the entry is 5, so level 7 passes; with 2 spent it is 10, so level 7 fails. Five spent
// points would be past the end, so the last entry, 20, is used.
TEST_F(UpgradeTest, TheLevelGateReadsTheTableBySpentPointsUntilItsLastLevel) {
    struct Case {
        int level;
        int spent;
        bool open;
    };
    const std::vector<Case> cases = {
        {7, 1, true},   {7, 2, false}, {1, 0, true},  {4, 1, false},
        {20, 4, true},  {20, 5, true}, {19, 4, false}, {19, 5, false},   // past the table: its last entry
        {14, 3, false},
    };
    for (const Case& c : cases) {
        PlayerInfoManager::set_Level(c.level);
        BaseProfile::StoreValue(std::int32_t{c.spent}, "Health");
        EXPECT_EQ(manager->EnoughLevelForStatUping(element), c.open) << c.level << " " << c.spent;
    }
    // With an empty table there is no entry to compare with, and the gate is open at any level.
    manager->LevelPerStatLevel.clear();
    PlayerInfoManager::set_Level(1);
    EXPECT_TRUE(manager->EnoughLevelForStatUping(element));
}

TEST_F(UpgradeTest, AnUpgradeSpendsOnePointSavesTheStatAndRecomputesTheStats) {
    // Level 20 meets every entry of the table, so the five-point limit is all that can stop the
    // seven presses below.
    PlayerInfoManager::set_Level(20);
    PlayerInfoManager::set_UpgradePoints(7);
    for (int i = 0; i < 7; ++i) element->Upgrade();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 5);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);   // the sixth and seventh press change nothing
    EXPECT_FLOAT_EQ(element->progressBar->value(), 5);
    // Five spent points select the last Health value, and the press itself brings the stats up to
    // date.
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Health), 200);

    // No points, or too low a level: nothing.
    BaseProfile::StoreValue(std::int32_t{2}, "Health");
    // The level is still 20 here, so the lack of points alone blocks the press.
    PlayerInfoManager::set_UpgradePoints(0);
    element->Upgrade();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 2);
    PlayerInfoManager::set_UpgradePoints(3);
    // Now points are at hand, but two spent points need level 10. A refused press must not take a
    // point either.
    PlayerInfoManager::set_Level(7);
    element->Upgrade();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 2);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 3);
}

// One spent point needs level 5. At level 3 the image's alpha drops to 0.3, and at exactly 5 it
// returns to full.
TEST_F(UpgradeTest, TheButtonIsDimmedWhileTheGateIsShut) {
    PlayerInfoManager::set_Level(3);
    BaseProfile::StoreValue(std::int32_t{1}, "Health");
    element->UpdateButtonImage();
    EXPECT_FLOAT_EQ(element->ButtonImage->color.a, 0.3f);
    PlayerInfoManager::set_Level(5);
    element->UpdateButtonImage();
    EXPECT_FLOAT_EQ(element->ButtonImage->color.a, 1.0f);
}

// The chosen panel shows its on object and hides its off object, and every other panel does the
// reverse. Labels are translated in both objects left visible, here MeleeOn and CarOff. Only the
// words before the colon are replaced and the number is kept; a text such as "Close" stays as it
// is.
TEST_F(UpgradeTest, SwitchingPagesShowsOneOnStateAndTranslatesItsLabels) {
    GameObject* meleeOn = GameObject::Create("MeleeOn");
    GameObject* meleeOff = GameObject::Create("MeleeOff");
    GameObject* carOn = GameObject::Create("CarOn");
    GameObject* carOff = GameObject::Create("CarOff");
    Text* label = GameObject::Create("Label", meleeOn->transform())->AddComponent<Text>();
    label->text = "Attack Speed: 3";
    Text* level = GameObject::Create("Level", carOff->transform())->AddComponent<Text>();
    level->text = "Level: 12";
    Text* other = GameObject::Create("Other", carOff->transform())->AddComponent<Text>();
    other->text = "Close";
    manager->Panels = {{"Melee", PanelsList::MeleeWeapon, meleeOn, meleeOff}, {"Car", PanelsList::Car, carOn, carOff}};
    manager->SwitchBackground(PanelsList::MeleeWeapon);
    EXPECT_TRUE(meleeOn->activeSelf());
    EXPECT_FALSE(meleeOff->activeSelf());
    EXPECT_FALSE(carOn->activeSelf());
    EXPECT_TRUE(carOff->activeSelf());
    EXPECT_EQ(label->text, "攻击速度: 3");
    EXPECT_EQ(level->text, "等级: 12");
    EXPECT_EQ(other->text, "Close");
}

class StatWidgetTest : public fixtures::EngineTest {};

TEST_F(StatWidgetTest, ABarShowsTheFractionAndBlinksWhenShownAgain) {
    GameObject* go = GameObject::Create("HealthBar");
    // The object stays inactive while its parts are added, so the bar wakes only once the slider,
    // the blink child and the colour settings are in place.
    go->SetActive(false);
    auto* slider = go->AddComponent<Slider>();
    GameObject* blink = GameObject::Create("Blink", go->transform());
    auto* animator = blink->AddComponent<Animator>();
    blink->AddComponent<Image>();
    auto* bar = go->AddComponent<StatBar>();
    bar->DoSetColor = true;
    bar->BarColor = Color::red;
    go->SetActive(true);
    EXPECT_EQ(bar->blinkingAnimator.get(), animator);
    ASSERT_TRUE(bar->blinkingImage);
    // The slider shows current / max times this factor: 50 / 200 * 0.5 gives 0.125, and a full bar
    // reads 0.5.
    bar->fillAmountPercent = 0.5f;
    bar->Setup(200, 50);
    EXPECT_FLOAT_EQ(slider->value(), 0.125f);
    // A value above the maximum is cut to 200 before the fraction is taken.
    bar->SetCurrent(900);
    EXPECT_FLOAT_EQ(bar->current, 200);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);

    bar->set_enabled(false);
    // A change that arrives while the bar is disabled is remembered as a pending blink. The image
    // already has the bar's red but is fully transparent, and enabling the bar uses up the pending
    // blink.
    bar->OnChanged(-5);
    EXPECT_TRUE(bar->BlinkPending());
    EXPECT_FLOAT_EQ(bar->blinkingImage->color.a, 0.0f);
    EXPECT_FLOAT_EQ(bar->blinkingImage->color.r, 1.0f);
    bar->set_enabled(true);
    EXPECT_FALSE(bar->BlinkPending());
}

// A widget looks for its partner component on its own object as it wakes. Without one it logs an
// error, and later calls must do no harm.
TEST_F(StatWidgetTest, MissingPartsAreLoggedAndTheWidgetsStayQuiet) {
    auto* bar = GameObject::Create("NoSlider")->AddComponent<StatBar>();
    EXPECT_TRUE(log.Contains(LogType::Error, "Can't find Slider"));
    EXPECT_FALSE(bar->enabled());
    bar->OnChanged(3);   // nothing to blink
    auto* text = GameObject::Create("NoText")->AddComponent<StatText>();
    EXPECT_TRUE(log.Contains(LogType::Error, "Can't find Text"));
    text->SetCurrent(4);

    auto* shown = GameObject::Create("Shown");
    // The object is active, so the Text has to be added before the StatText that looks for it.
    auto* label = shown->AddComponent<Text>();
    auto* value = shown->AddComponent<StatText>();
    value->Setup(100, 41.6f);
    // The text shows the current value rounded to a whole number, without the maximum.
    EXPECT_EQ(label->text, "42");
}

// A stat that is not in the list yields a default entry whose type reads Health, so the type alone
// does not tell a miss from a real Health entry.
TEST(StatIcons, TheListGivesTheFirstEntryOfAStatOrAnEmptyOne) {
    StatIconList list;
    list.Add({nullptr, StatsList::Stamina, "Stamina"});
    list.Add({nullptr, StatsList::Stamina, "Second"});
    EXPECT_EQ(list.GetDefinition(StatsList::Stamina).ShowedName(), "Stamina");
    const StatIcon none = list.GetDefinition(StatsList::Flying);
    EXPECT_EQ(none.StatType(), StatsList::Health);
    EXPECT_EQ(none.ShowedName(), "");
    EXPECT_EQ(none.Icon(), nullptr);
}

} // namespace
} // namespace game
