// Power-ups: bought time that runs down in saved 3-second steps while on, a cool-down from the
// switch-off kept as a file time, so it survives a restart and a midnight on a fixed clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "progression/items/items_manager.h"
#include "progression/items/stuff_manager.h"
#include "progression/powerups/game_item_power_up.h"
#include "progression/powerups/time_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/shop/shop_manager.h"

namespace game {
namespace {

constexpr int kId = 5100;

class PowerUps : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed local clock at +1:00, a few minutes before midnight.
        Clock::SetUtcOffsetSource([](const DateTime&) { return TimeSpan(0, 1, 0, 0); });
        Clock::SetNowSource([this] { return now; });
        Start();
    }
    // A run of the game: the catalogue with the power-up, refreshed as the shop's start-up does.
    void Start() {
        GameObject* root = GameObject::Create("Items");
        auto* items = root->AddComponent<ItemsManager>();
        powerUp = GameObject::Create("Adrenaline", root->transform())->AddComponent<GameItemPowerUp>();
        powerUp->ID = kId;
        powerUp->ShopVariables.Name = "Adrenaline";
        powerUp->ShopVariables.MaxAmount = 0;
        ShopManager::LoadBI();
        items->Init();
        powerUp->UpdateItem();
    }
    // The game ends and starts again on the same store.
    void Restart() {
        Object::Destroy(GameObject::Find("Items"));
        Frame();
        Start();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            now = now.AddSeconds(0.02);
            Frame(0.02f);
        }
    }
    int Saved() const { return BaseProfile::ResolveValue<int>(powerUp->DurationKey(), -1); }

    DateTime now = DateTime(2027, 2, 28, 23, 55, 0);
    GameItemPowerUp* powerUp = nullptr;
};

TEST_F(PowerUps, BoughtTimeRunsDownInSavedStepsAndCanBeResumed) {
    ShopManager::Give(powerUp, true);
    ShopManager::Give(powerUp, true);
    EXPECT_EQ(powerUp->RemainingDuration, 120);
    EXPECT_TRUE(powerUp->CanBeEquiped());

    powerUp->Activate();
    ASSERT_EQ(StuffManager::ActivePowerUps.size(), 1u);
    Run(59.0f);
    EXPECT_EQ(powerUp->RemainingDuration, 63) << "19 steps of 3 s";
    EXPECT_EQ(Saved(), 63);
    Run(1.5f);
    EXPECT_EQ(powerUp->RemainingDuration, 60);

    // Switched off with time left: at once on again, with that time.
    powerUp->Deactivate();
    EXPECT_TRUE(StuffManager::ActivePowerUps.empty());
    EXPECT_TRUE(powerUp->CanBeEquiped());
    powerUp->Activate();
    EXPECT_EQ(powerUp->RemainingDuration, 60);

    // The shop open: nothing runs down until it closes.
    ShopManager::ShopOpeningEvent.Invoke();
    Run(9.0f);
    EXPECT_EQ(powerUp->RemainingDuration, 60);
    ShopManager::ShopCloseningEvent.Invoke();
    Run(3.0f);
    EXPECT_EQ(powerUp->RemainingDuration, 57);
}

// Used up a few minutes before midnight, the cool-down of 600 s runs across midnight and
// across a restart; then the refresh gives the full bought time again.
TEST_F(PowerUps, TheCoolDownSurvivesARestartAndMidnight) {
    ShopManager::Give(powerUp, true);
    ShopManager::Give(powerUp, true);
    powerUp->Activate();
    Run(121.0f);
    EXPECT_FALSE(powerUp->isActive) << "used up";
    EXPECT_EQ(powerUp->RemainingDuration, 0);
    EXPECT_FALSE(powerUp->CanBeEquiped());
    const DateTime usedUp = *Clock::FromFileTime(powerUp->cdStartTime);   // 23:57 local
    EXPECT_EQ(usedUp.Date(), DateTime(2027, 2, 28));

    now = usedUp.AddSeconds(300);   // 00:02, the next day
    Restart();
    EXPECT_FALSE(powerUp->isActive) << "a new run starts with every power-up off";
    EXPECT_EQ(powerUp->RemainingDuration, 0);
    EXPECT_EQ(powerUp->RemainingCooldawn, 300);
    EXPECT_FALSE(powerUp->CanBeEquiped());
    EXPECT_TRUE(TimeManager::AnotherDay(powerUp->cdStartTime));

    now = usedUp.AddSeconds(599);
    EXPECT_FALSE(powerUp->CanBeEquiped());
    now = usedUp.AddSeconds(600);
    EXPECT_TRUE(powerUp->CanBeEquiped());
    Restart();
    EXPECT_EQ(powerUp->RemainingDuration, 120);
    EXPECT_EQ(Saved(), 120);
}

// A cool-down start ahead of the clock (the clock was moved back) starts the cool-down now; a
// stored start that is not a number reads as none, the cool-down over.
TEST_F(PowerUps, ACoolDownStartInTheFutureOrDamagedKeepsABoundedCoolDown) {
    ShopManager::Give(powerUp, true);
    struct Case {
        const char* what;
        std::string storedStart;   // "" : a day ahead of the clock
        bool onCoolDown;
        int remainingDuration;
    };
    const std::vector<Case> cases = {
        {"a day ahead: the cool-down starts now", "", true, 0},
        {"not a number: no cool-down, the bought time back", "\"soon\"", false, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseProfile::StoreValue(0, powerUp->DurationKey());
        if (c.storedStart.empty())
            BaseProfile::StoreValue(Clock::NowFileTime() + TimeSpan::TicksPerDay, powerUp->CdStartKey());
        else
            PlayerPrefs::SetString(BaseProfile::StoredKey(powerUp->CdStartKey()), c.storedStart);
        Restart();
        EXPECT_EQ(TimeManager::OnCoolDown(powerUp->cdStartTime, powerUp->Cooldawn), c.onCoolDown);
        EXPECT_EQ(powerUp->RemainingDuration, c.remainingDuration);
        EXPECT_LE(powerUp->RemainingCooldawn, 600);
        EXPECT_LE(powerUp->cdStartTime, Clock::NowFileTime());
    }
    EXPECT_TRUE(log.ContainsSubstring("starts in the future"));
}

TEST(TimeManagerDays, AnotherDayComparesLocalDatesOfFileTimes) {
    Clock::SetUtcOffsetSource([](const DateTime&) { return TimeSpan(0, -5, 0, 0); });
    DateTime now(2027, 3, 1, 0, 0, 30);
    Clock::SetNowSource([&] { return now; });
    const int64_t beforeMidnight = Clock::ToFileTime(DateTime(2027, 2, 28, 23, 59, 50));
    const int64_t afterMidnight = Clock::ToFileTime(DateTime(2027, 3, 1, 0, 0, 10));
    EXPECT_TRUE(TimeManager::AnotherDay(beforeMidnight));
    EXPECT_FALSE(TimeManager::AnotherDay(afterMidnight));
    EXPECT_FALSE(TimeManager::AnotherDay(Clock::NowFileTime() + TimeSpan::TicksPerDay)) << "a date ahead is no new day";
    EXPECT_EQ(TimeManager::RemainingCooldawn(beforeMidnight, 60), 20) << "40 s of 60 gone";
    EXPECT_FALSE(TimeManager::OnCoolDown(beforeMidnight, 40));
    EXPECT_TRUE(TimeManager::OnCoolDown(INT64_MAX - 5, INT64_MAX)) << "no overflow";
    Clock::ResetNowSource();
}

} // namespace
} // namespace game
