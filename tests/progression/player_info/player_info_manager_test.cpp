// The player's values: bounds, the VIP bonus, the save step, listeners, lifetime totals, the
// save-all moments and the new-game reset.
#include "progression/player_info/player_info_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// Drives a PlayerInfoManager through its static accessors, its instance calls and the saved
// profile, and checks that the three agree. The manager reads the store while it is being created,
// so a test about loading calls Store before Make; afterwards Stored looks past the manager at
// what was really written. The two views may differ for a while, because a small gain or a
// decrease stays in memory until a step is reached, the application pauses or a scene is unloaded.
// An absent key reads as -12345, a number no test here stores or expects.
int Stored(PlayerInfoType type, int fallback = -12345) {
    return BaseProfile::ResolveValue<std::int32_t>(PlayerInfoManager::KeyOf(type), fallback);
}
void Store(PlayerInfoType type, int value) { BaseProfile::StoreValue<std::int32_t>(value, PlayerInfoManager::KeyOf(type)); }

class PlayerInfoTest : public fixtures::EngineTest {
protected:
    // Load can only name a registered scene. There are two of them so that a test can leave one
    // for the other, since the unload is what drops listeners and saves the values.
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Menu", 0, [](Scene&) { GameObject::Create("Menu root"); });
        SceneManager::RegisterScene("Game", 1, [](Scene&) { GameObject::Create("Game root"); });
    }
    // Values are loaded inside AddComponent and can be read right after this call, without a frame
    // in between. Whatever a test wants loaded must therefore be in the store earlier.
    PlayerInfoManager* Make() {
        manager = GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        return manager;
    }
    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        Frame();
    }
    PlayerInfoManager* manager = nullptr;
};

TEST_F(PlayerInfoTest, EveryValueStaysWithinItsBounds) {
    Make();
    struct Case {
        PlayerInfoType type;
        int set;
        int expected;
    };
    // Most cases step just outside a limit. The top for money lies 483647 below INT_MAX, and
    // TotalSpentMoney has a negative floor, which is why -700 passes unchanged while gems and
    // money stop at 0.
    const std::vector<Case> cases = {
        {PlayerInfoType::LvL, 51, 50},
        {PlayerInfoType::LvL, 0, 1},
        {PlayerInfoType::VipLvL, 11, 10},
        {PlayerInfoType::Gems, -5, 0},
        {PlayerInfoType::Gems, 1000001, 1000000},
        {PlayerInfoType::Money, INT_MAX, 2147000000},
        {PlayerInfoType::Money, INT_MIN, 0},
        {PlayerInfoType::TotalSpentMoney, -1000001, -1000000},
        {PlayerInfoType::TotalSpentMoney, -700, -700},
    };
    for (const Case& c : cases) {
        manager->SetInfoValue(c.type, c.set);
        EXPECT_EQ(manager->GetInfoValue(c.type), c.expected) << PlayerInfoManager::KeyOf(c.type) << " set " << c.set;
    }
}

TEST_F(PlayerInfoTest, AdditionsNearTheTopNeverOverflow) {
    Make();
    PlayerInfoManager::set_Money(2147000000 - 10);
    // 2146999990 + INT_MAX does not fit in an int, so a plain sum would go wrong before any limit
    // could be applied.
    manager->ChangeInfoValue(PlayerInfoType::Money, INT_MAX, false);
    EXPECT_EQ(PlayerInfoManager::Money(), 2147000000);
    // The last change is the amount asked for, not the 10 that still fitted below the top.
    EXPECT_EQ(manager->GetLastValueChange(PlayerInfoType::Money), INT_MAX);
    // 2147000000 - 2147483648 is -483648, which is raised to the floor of 0.
    manager->ChangeInfoValue(PlayerInfoType::Money, INT_MIN, false);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    // A boosted huge addition is limited as well.
    PlayerInfoManager::set_VipLevel(10);
    manager->ChangeInfoValue(PlayerInfoType::Money, INT_MAX, true);
    EXPECT_EQ(PlayerInfoManager::Money(), 2147000000);
}

TEST_F(PlayerInfoTest, TheVipBonusIsAddedOnlyWhenAskedFor) {
    Make();
    struct Case {
        PlayerInfoType type;
        int vip;
        int amount;
        bool useVip;
        int expected;
    };
    // The bonus is a percentage per VIP level that depends on the type: 10 for money, 20 for
    // experience, 1 for gems. So 100 money at level 3 gains 30, and 50 experience at level 2 gains
    // 20.
    const std::vector<Case> cases = {
        {PlayerInfoType::Money, 3, 100, true, 130},
        {PlayerInfoType::Money, 3, 100, false, 100},
        {PlayerInfoType::Experience, 2, 50, true, 70},
        {PlayerInfoType::Experience, 10, 100, true, 300},
        {PlayerInfoType::Gems, 5, 10, true, 10},             // 1 point per level: 10 + 0.5, truncated
        {PlayerInfoType::TotalSpentMoney, 10, 100, true, 100},  // no bonus at all
    };
    for (const Case& c : cases) {
        PlayerInfoManager::set_VipLevel(c.vip);
        // One manager serves all cases and money comes up twice, so each case has to start from 0
        // for its expected number to hold.
        manager->SetInfoValue(c.type, 0);
        manager->ChangeInfoValue(c.type, c.amount, c.useVip);
        EXPECT_EQ(manager->GetInfoValue(c.type), c.expected) << PlayerInfoManager::KeyOf(c.type) << " vip " << c.vip;
    }
    // A negative amount is enlarged the same way.
    PlayerInfoManager::set_VipLevel(3);
    PlayerInfoManager::set_Money(1000);
    // Level 3 turns -100 into -130, and 1000 - 130 leaves 870: with the bonus asked for, a cost
    // grows as a gain does.
    manager->ChangeInfoValue(PlayerInfoType::Money, -100, true);
    EXPECT_EQ(PlayerInfoManager::Money(), 870);
    // The multiplier is in percentage points, not a factor: 3 levels at 20 points each give 60.
    EXPECT_FLOAT_EQ(manager->GetVipMult(PlayerInfoType::Experience), 60.0f);
}

TEST_F(PlayerInfoTest, AValueIsWrittenAtOnceOnlyWhenItGrewByItsStep) {
    Store(PlayerInfoType::Money, 5000);
    Make();
    EXPECT_EQ(PlayerInfoManager::Money(), 5000);
    // Loading does not count as a write: the first change leaves 5000 above the last write (0).
    manager->ChangeInfoValue(PlayerInfoType::Money, 10, false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 5010);
    // 5610 is 600 above the 5010 last written, short of the money step of 1000. The next 400 makes
    // the gap exactly 1000, and reaching the step is enough for a write.
    manager->ChangeInfoValue(PlayerInfoType::Money, 600, false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 5010);
    manager->ChangeInfoValue(PlayerInfoType::Money, 400, false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 6010);
    // A decrease waits for a save-all.
    manager->ChangeInfoValue(PlayerInfoType::Money, -500, false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 6010);
    // False reports a resume and writes nothing. True reports that the application is being
    // paused, and then even the waiting decrease goes to the store.
    manager->OnApplicationPause(false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 6010);
    manager->OnApplicationPause(true);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 5510);
    // Gems step by 1: every gain is written at once.
    PlayerInfoManager::set_Gems(3);
    EXPECT_EQ(Stored(PlayerInfoType::Gems), 3);
}

TEST_F(PlayerInfoTest, DamagedOrOutOfRangeStoredValuesLoadAsDefaultsOrWithinBounds) {
    // Two kinds of damage: here valid stored data of the wrong type, and on the next line raw text
    // that does not parse, which has to be put in through PlayerPrefs because StoreValue would
    // write it well formed.
    BaseProfile::StoreValue(std::string("lots"), PlayerInfoManager::KeyOf(PlayerInfoType::Money));
    PlayerPrefs::SetString(BaseProfile::StoredKey(PlayerInfoManager::KeyOf(PlayerInfoType::Gems)), "{not json");
    Store(PlayerInfoType::LvL, 99);
    Store(PlayerInfoType::Experience, -40);
    Store(PlayerInfoType::UpgradePoints, 7);
    Make();
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::Gems(), 0);
    EXPECT_EQ(PlayerInfoManager::Level(), 50);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 7);  // the good value is kept
    EXPECT_TRUE(log.ContainsSubstring("LvLPlayerInfo"));
}

TEST_F(PlayerInfoTest, ListenersHearEveryChangeInOrderAndTwiceWhenAddedTwice) {
    Make();
    std::vector<int> heard;
    PlayerInfoManager::OnInfoValueChanged first = [&](int v) { heard.push_back(v); };
    manager->AddOnValueChangedEvent(PlayerInfoType::Gems, first);
    manager->AddOnValueChangedEvent(PlayerInfoType::Gems, [&](int v) { heard.push_back(-v); });
    manager->AddOnValueChangedEvent(PlayerInfoType::Gems, first);
    // An empty listener is accepted and adds no call, so the change below still produces exactly
    // three entries.
    manager->AddOnValueChangedEvent(PlayerInfoType::Gems, nullptr);
    manager->ChangeInfoValue(PlayerInfoType::Gems, 4, false);
    EXPECT_EQ(heard, (std::vector<int>{4, -4, 4}));
    heard.clear();
    PlayerInfoManager::set_Money(10);
    EXPECT_TRUE(heard.empty());
}

TEST_F(PlayerInfoTest, LifetimeTotalsCountGainsOnlyAndTheRequestedChange) {
    Make();
    // The totals are fed by listeners that a scene change registers again, so the scene is entered
    // before any gain is made.
    Load("Game");
    PlayerInfoManager::set_Gems(10);
    PlayerInfoManager::set_Gems(4);       // spent 6: not received
    PlayerInfoManager::set_Gems(5);       // +1
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 11);

    // Going from 0 to 2146999990 already counts as a gain far above the total's limit of 1000000,
    // where it then stays.
    PlayerInfoManager::set_Money(2147000000 - 10);
    manager->ChangeInfoValue(PlayerInfoType::Money, 100, false);  // clamped, the total still grows by 100
    EXPECT_EQ(PlayerInfoManager::Money(), 2147000000);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 1000000);   // the total's own top
    const int before = PlayerInfoManager::TotalReceivedMoney();
    PlayerInfoManager::set_Money(100);                              // a purchase
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), before);

    manager->AddSpendMoney(250);
    manager->AddSpendMoney(-400);
    // 250 - 400 = -150: unlike the received totals, the spent total follows changes in both
    // directions.
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -150);
}

TEST_F(PlayerInfoTest, ASceneChangeDropsOldListenersAndSavesEverything) {
    Make();
    Load("Menu");
    int calls = 0;
    manager->AddOnValueChangedEvent(PlayerInfoType::Money, [&](int) { ++calls; });
    PlayerInfoManager::set_Money(300);
    EXPECT_EQ(calls, 1);
    // The fallback of 0 makes a key that was never written and a stored 0 read alike; either way
    // the 300 has not reached the store.
    EXPECT_EQ(Stored(PlayerInfoType::Money, 0), 0);   // below the step
    Load("Game");
    EXPECT_EQ(Stored(PlayerInfoType::Money), 300);    // saved on the unload of "Menu"
    PlayerInfoManager::set_Money(350);
    EXPECT_EQ(calls, 1);
    // The totals' listeners were registered again, once.
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 350);
}

TEST_F(PlayerInfoTest, OneManagerLivesAcrossScenes) {
    Make();
    Load("Game");
    EXPECT_EQ(PlayerInfoManager::Instance(), manager);
    // The duplicate has to give way to the manager already there; the frame below gives its
    // removal time to happen before the objects are counted.
    auto* second = GameObject::Create("Another")->AddComponent<PlayerInfoManager>();
    (void)second;
    Frame();
    EXPECT_EQ(PlayerInfoManager::Instance(), manager);
    EXPECT_EQ(FindObjectsOfType<PlayerInfoManager>().size(), 1u);
}

TEST_F(PlayerInfoTest, ANewGameKeepsTheTotalsAndStartsTheGemsAtEveryGemReceived) {
    Make();
    Load("Game");
    PlayerInfoManager::set_Gems(30);
    PlayerInfoManager::set_Gems(12);
    PlayerInfoManager::set_Money(900);
    PlayerInfoManager::set_Level(7);
    manager->AddSpendMoney(40);           // below its step of 1000: only in memory
    PlayerInfoManager::ClearPlayerInfo();
    // The gems come back as the 30 ever received, not the 12 left. Putting them back is not itself
    // counted as a gain, so the received total below is still 30.
    EXPECT_EQ(PlayerInfoManager::Gems(), 30);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 30);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 900);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), 40);
    // The reset writes the kept total out although 40 is far below its step.
    EXPECT_EQ(Stored(PlayerInfoType::TotalSpentMoney), 40);
}

TEST_F(PlayerInfoTest, WithoutAManagerTheValuesGoStraightToTheStoreWithinBounds) {
    // Make is not called here, so the static setter has no manager to go through; it limits 80 to
    // 50 and writes at once, without waiting for a step.
    PlayerInfoManager::set_Level(80);
    EXPECT_EQ(Stored(PlayerInfoType::LvL), 50);
    EXPECT_EQ(PlayerInfoManager::Level(), 50);
    // Reading applies the limits as well, since this -9 was stored without passing through the
    // setter.
    Store(PlayerInfoType::Money, -9);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
}

TEST(PlayerInfoItem, ACopyCountsAsJustSaved) {
    PlayerInfoManager::InfoItem item(10, 0, 100, 1, 5);
    item.ChangeCurrentValue(20, false);
    EXPECT_TRUE(item.AvaibleToSave());
    PlayerInfoManager::InfoItem copy(item);
    EXPECT_EQ(copy.Value(), 30);
    EXPECT_EQ(copy.lastSavedValue, 30);
    EXPECT_EQ(copy.GetLastValueChange(), 0);
    EXPECT_FALSE(copy.AvaibleToSave());
    copy.set_Value(200);
    EXPECT_EQ(copy.Value(), 100);
    // 200 - 30 = 170 is the change requested, although only 70 of it fitted below the limit of
    // 100.
    EXPECT_EQ(copy.GetLastValueChange(), 170);
}

} // namespace
} // namespace game
