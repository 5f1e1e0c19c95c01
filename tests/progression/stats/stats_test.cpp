// Meters and their regeneration, experience thresholds and level-ups, and the hero's stats.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/stats/character_stat.h"
#include "progression/stats/character_stat_display.h"
#include "progression/stats/level_manager.h"
#include "progression/stats/stats_manager.h"
#include "progression/stats/upgrade_list.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// A display that counts what it was told.
class CountingDisplay : public CharacterStatDisplay {
    COMPONENT(CountingDisplay)
public:
    void UpdateDisplayValue() override { ++draws; }
    void OnChanged(float amount) override { changes.push_back(amount); }
    int draws = 0;
    std::vector<float> changes;
};

// Steps a meter on every fixed step.
class MeterOwner : public Behaviour {
    COMPONENT(MeterOwner)
public:
    void FixedUpdate() override { meter.DoFixedUpdate(); }
    CharacterStat meter;
};

class MeterTest : public fixtures::EngineTest {};

// Change, SetAmount and Set all clamp the meter to 0..Max, but only Change reports to the display
// through OnChanged.
TEST_F(MeterTest, ChangesStayWithinZeroAndTheMaximumAndBlinkTheDisplay) {
    auto* display = GameObject::Create("Bar")->AddComponent<CountingDisplay>();
    CharacterStat meter;
    meter.StatDisplay = display;
    meter.Setup(20, 100);
    EXPECT_FLOAT_EQ(display->max, 100);
    meter.Change(-30);
    EXPECT_FLOAT_EQ(meter.Current, 0);
    meter.Change(500);
    EXPECT_FLOAT_EQ(meter.Current, 100);
    // The display is told the requested amounts, not the applied ones: -30 took only the 20 that
    // were left, and 500 added only 100.
    EXPECT_EQ(display->changes, (std::vector<float>{-30, 500}));
    EXPECT_FLOAT_EQ(display->current, 100);
    // SetAmount adds its argument to the current value, so 100 - 40 leaves 60, while Set below
    // replaces the value.
    meter.SetAmount(-40);
    EXPECT_FLOAT_EQ(meter.Current, 60);
    meter.Set(150);
    EXPECT_FLOAT_EQ(meter.Current, 100);
    EXPECT_EQ(display->changes.size(), 2u);   // SetAmount and Set never blink
    // A non-positive maximum keeps the old one.
    meter.Setup(10, 0);
    EXPECT_FLOAT_EQ(meter.Max, 100);
    // The current value is still taken from a Setup whose maximum was refused.
    EXPECT_FLOAT_EQ(meter.Current, 10);
}

TEST_F(MeterTest, RegenerationFollowsItsRateFromTheNextStepAndRefreshesOnceASecond) {
    auto* owner = GameObject::Create("Hero")->AddComponent<MeterOwner>();
    auto* display = GameObject::Create("Bar")->AddComponent<CountingDisplay>();
    owner->meter.StatDisplay = display;
    owner->meter.Setup(0, 100);
    // Setup may draw by itself, so later draws are counted from here.
    const int drawsAfterSetup = display->draws;
    Frames(50);   // one second of fixed steps at rate 0
    EXPECT_FLOAT_EQ(owner->meter.Current, 0);
    EXPECT_EQ(display->draws, drawsAfterSetup);

    owner->meter.RegenPerSecond = 5;
    // Fifty steps of 0.02 s at 5 per second add 0.1 each. The sum gathers float rounding, hence
    // the tolerance.
    Frames(50);
    EXPECT_NEAR(owner->meter.Current, 5.0f, 1e-3f);
    EXPECT_EQ(display->draws, drawsAfterSetup + 1);   // the first step refreshes, then once a second
    Frames(50);
    EXPECT_NEAR(owner->meter.Current, 10.0f, 1e-3f);
    EXPECT_EQ(display->draws, drawsAfterSetup + 2);

    owner->meter.RegenPerSecond = 50;
    // A single step at 50 per second adds 1, so the new rate counts from the very next step and
    // does not wait for the once-a-second refresh.
    Frames(1);
    EXPECT_NEAR(owner->meter.Current, 11.0f, 1e-3f);
    // Past the maximum for one step, then held at it.
    Frames(100);
    // From 11, at 1 per step, the maximum is reached after 89 steps, which leaves 11 of the
    // hundred to show that the value holds.
    EXPECT_FLOAT_EQ(owner->meter.Current, 100);
}

class LevelTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        info = GameObject::Create("Info")->AddComponent<PlayerInfoManager>();
    }
    // Call this after storing the level and experience a test starts from, because the tests read
    // ExpForNextLevel as soon as it returns. The subscription counts level-ups in the fixture's
    // levelUps.
    LevelManager* MakeLevels() {
        levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
        levels->OnLevelUpAction.Subscribe(Delegate<void()>([this] { ++levelUps; }));
        return levels;
    }
    PlayerInfoManager* info = nullptr;
    LevelManager* levels = nullptr;
    int levelUps = 0;
};

// Level 0 gives the base itself, and each further level multiplies by 1.1 and drops the fraction
// before the next one. From 1331 comes 1464.1, kept as 1464, and then 1610.4, kept as 1610.
TEST_F(LevelTest, EachThresholdIsTenPercentAboveThePreviousTruncatedAtEachStep) {
    MakeLevels();
    struct Case {
        int lvl;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{0, 1000}, {1, 1100}, {2, 1210}, {3, 1331}, {4, 1464}, {5, 1610}})
        EXPECT_EQ(levels->CalculateExpForLvl(c.lvl, 1000), c.expected) << c.lvl;
    EXPECT_EQ(levels->ExpForNextLevel, 1100);
    // Truncation after every step: 7 -> 7.7 -> 7 ...
    EXPECT_EQ(levels->CalculateExpForLvl(5, 7), 7);
}

// AddExperience subtracts the current threshold, raises the level and repeats with the next
// threshold while the experience suffices. An award of 5000 from level 1 pays 1100, 1210 and 1331,
// which leaves 1359 at level 4, short of 1464. With 1099 the first threshold is missed by one and
// nothing changes.
TEST_F(LevelTest, OneAwardTakesEveryLevelItPaysFor) {
    struct Case {
        int startExp;
        int award;
        bool vip;
        int vipLevel;
        int level;
        int exp;
        int threshold;
        int points;
    };
    const std::vector<Case> cases = {
        {1000, 300, false, 0, 2, 200, 1210, 1},
        {0, 5000, false, 0, 4, 1359, 1464, 3},
        {0, 1099, false, 0, 1, 1099, 1100, 0},
        // The bonus applies to the first addition only: 1000 at VIP 5 is 2000; the carried 900
        // is not boosted again.
        {0, 1000, true, 5, 2, 900, 1210, 1},
    };
    for (const Case& c : cases) {
        PlayerInfoManager::set_Level(1);
        PlayerInfoManager::set_UpgradePoints(0);
        PlayerInfoManager::set_VipLevel(c.vipLevel);
        PlayerInfoManager::set_Experience(c.startExp);
        // The manager of the previous case is removed before the next is made, so that only one
        // exists at a time. On the first pass there is none yet.
        if (levels) Object::DestroyImmediate(levels->gameObject());
        levelUps = 0;
        MakeLevels();
        levels->AddExperience(c.award, c.vip);
        EXPECT_EQ(PlayerInfoManager::Level(), c.level) << c.award;
        EXPECT_EQ(PlayerInfoManager::Experience(), c.exp) << c.award;
        EXPECT_EQ(levels->ExpForNextLevel, c.threshold) << c.award;
        EXPECT_EQ(PlayerInfoManager::UpgradePoints(), c.points) << c.award;
        // Each threshold paid gives one upgrade point and one OnLevelUpAction call, so both counts
        // must agree.
        EXPECT_EQ(levelUps, c.points) << c.award;
    }
}

// At level 50 the level no longer rises, so the threshold stays the same. An award of twice the
// threshold plus 5 pays it twice, gives two points and leaves 5, which also shows that the loop
// still subtracts when the level stands still.
TEST_F(LevelTest, AtTheTopLevelThresholdsStillGivePointsAndTheLoopEnds) {
    PlayerInfoManager::set_Level(50);
    MakeLevels();
    const int threshold = levels->ExpForNextLevel;
    levels->AddExperience(threshold * 2 + 5, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 50);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
    EXPECT_EQ(PlayerInfoManager::Experience(), 5);
}

// The list is shared with the StatsManager, so a test can change a bonus through its own pointer
// and see the effect in the stats. The manager is a plain member, and Init makes it the one that
// Instance returns.
class StatsTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        list = std::make_shared<UpgradeList>();
        list->Add(Record(StatsList::Stamina, {100, 120, 140, 160, 180, 200}));
        list->Add(Record(StatsList::StaminaRegeneration, {1, 2, 3, 4, 5, 6}));
        list->Add(Record(StatsList::MeleeWeaponDamage, {1, 1.2f, 1.4f, 1.6f, 1.8f, 2}));
        stats.upgradeValues = list;
    }
    // The six values are indexed by spent points, 0 to 5.
    static StatsMas Record(StatsList stat, std::array<float, 6> values) {
        StatsMas record;
        record.stat = stat;
        record.values = values;
        return record;
    }
    std::shared_ptr<UpgradeList> list;
    StatsManager stats;
};

TEST_F(StatsTest, StatsReadTheirSpentPointsAndClothesBonusAndStaminaFollows) {
    // The spent points are stored before Init, which reads them. Two points select the third
    // Stamina value, 140.
    BaseProfile::StoreValue(std::int32_t{2}, "Stamina");
    BaseProfile::StoreValue(std::int32_t{9}, "StaminaRegeneration");    // beyond 5: kept at 5
    BaseProfile::StoreValue(std::string("x"), "MeleeWeaponDamage");     // damaged: 0
    stats.Init();
    EXPECT_EQ(StatsManager::Instance(), &stats);
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Stamina), 140);
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::StaminaRegeneration), 6);
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::MeleeWeaponDamage), 1);
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Flying), 0);   // not in the list
    EXPECT_FLOAT_EQ(stats.stamina.Max, 140);
    EXPECT_FLOAT_EQ(stats.stamina.Current, 140);
    // The regeneration is the stat's own value plus a sixtieth of the maximum: 6 + 140 / 60, about
    // 8.33 per second.
    EXPECT_FLOAT_EQ(stats.stamina.RegenPerSecond, 6 + 140.0f / 60);

    list->GetStatMas(StatsList::Stamina)->bonusvalue = 10;
    stats.stamina.Current = 50;
    // With false the maximum grows to 140 + 10 while the current value stays at 50. Init, by
    // contrast, left the meter full.
    stats.UpdateStats(false);
    EXPECT_FLOAT_EQ(stats.stamina.Max, 150);
    EXPECT_FLOAT_EQ(stats.stamina.Current, 50);
    list->ResetBonusValues();
    // GetPlayerStat reflects the cleared bonus at once, with no UpdateStats call in between.
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Stamina), 140);

    // SaveStat is static, yet the maximum of this fixture's meter follows at once, so saving a
    // stat also recomputes the stats of the current instance.
    StatsManager::SaveStat(StatsList::Stamina, 5);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 5);
    EXPECT_FLOAT_EQ(stats.stamina.Max, 200);
}

} // namespace
} // namespace game
