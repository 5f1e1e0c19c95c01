// The new-game clear that keeps the settings, the conversion of an earlier save, and the button
// that wipes everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "core/saved_data/clear_prefs_button.h"
#include "core/saved_data/sync_stored_data.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

// The tests fill a save through BaseProfile and PlayerPrefs, put it through a new-game clear, a
// version conversion or the wipe button, and then read the keys back. FillSave sets up the amounts
// that later expectations are computed from, so changing a number there changes results further
// down. AddSync builds the converting component, whose work shows after the next Frame, so a test
// has to prepare the stored version and the amounts before that frame.
class ProfileReset : public fixtures::EngineTest {
protected:

    // A save with settings, progress of every subsystem and plain preferences.
    static void FillSave() {
        // The values differ on purpose from the fallbacks the tests pass to ResolveValue.
        // QualityLevel is stored as 7 and read with fallback 6, so a lost key shows up as 6 and
        // does not pass unnoticed.
        BaseProfile::set_SoundVolume(0.5f);
        BaseProfile::set_MusicVolume(0.25f);
        BaseProfile::StoreValue(std::int32_t{7}, "QualityLevel");
        BaseProfile::StoreValue(std::int32_t{250}, "FarClipPlane");
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(std::int32_t{4}, "MaxCountVehicles");
        BaseProfile::StoreValue(std::int32_t{3}, "Collections");
        BaseProfile::StoreValue(std::int32_t{2}, "Health");
        // The keys "none" and "None" differ only in case and hold different types, so they are two
        // separate entries and both have to be cleared.
        BaseProfile::StoreValue(std::int32_t{1}, "none");
        BaseProfile::StoreValue(true, "None");
        BaseProfile::StoreValue(std::int32_t{1}, "QwestStatus");
        BaseProfile::StoreValue(std::int32_t{1}, "QwestArrow");
        BaseProfile::set_SkipTraining(true);
        // An array is spread over several keys: the name plus an index for each element, and the
        // name plus "Length" for the count.
        BaseProfile::StoreArray<std::string>({"Jump", "Fly"}, "CompletedTrainingsArray");
        BaseProfile::StoreArray<std::int32_t>({11, 12}, "BoughtItemsKeys");
        BaseProfile::StoreArray<std::int32_t>({13}, "GemsBoughtItemsKeys");
        BaseProfile::StoreValue(std::string("loadout"), "Loadout");
        BaseProfile::StoreArray<std::int32_t>({3}, "PlayerRelationsFactions");
        BaseProfile::StoreArray<float>({-1.5f}, "PlayerRelationsValues");
        BaseProfile::StoreValue(std::int32_t{500}, "MoneyPlayerInfo");
        BaseProfile::StoreValue(std::int32_t{5}, "GemsPlayerInfo");
        BaseProfile::StoreValue(std::int32_t{1200}, "ExperiencePlayerInfo");
        BaseProfile::StoreValue(std::int32_t{4}, "LvLPlayerInfo");
        // The gems ever received (40) differ from the gems in hand (5), so a balance of 40 after
        // the clear can only have come from this total.
        BaseProfile::StoreValue(std::int32_t{40}, "AllReceivedGemsPlayerInfo");
        BaseProfile::StoreValue(std::int32_t{900}, "TotalReceivedMoneyPlayerInfo");
        BaseProfile::StoreValue(std::int32_t{-7}, "TotalSpentMoneyPlayerInfo");
        // This one is written straight to PlayerPrefs. It outlives a new game but not the wipe
        // button.
        PlayerPrefs::SetInt("luckdrawcount", 2);
    }

    // The fields are filled in after AddComponent returns, so they count only because the
    // component does its work in a later frame.
    static SyncStoredData* AddSync(const std::string& version, bool work = true) {
        GameObject* panel = GameObject::Create("Panel");
        auto* sync = GameObject::Create("Sync")->AddComponent<SyncStoredData>();
        sync->work = work;
        sync->VersionKey = version;
        // Both rates are exact in binary, so the expected amounts need no tolerance. They also
        // differ, so swapping them would show: 3500 money would become 7000 and not 1750.
        sync->MoneyExchangeRate = 0.5f;
        sync->ExpExchangeRate = 2.0f;
        sync->Panel = panel;
        return sync;
    }
};

} // namespace

TEST_F(ProfileReset, ANewGameClearsTheProgressAndKeepsTheSettings) {
    FillSave();
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    // Settings, the collections and plain preferences survive.
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.5f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.25f);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("QualityLevel", 6), 7);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("FarClipPlane", 100), 250);
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PerformanceDetected", false));
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("MaxCountVehicles", 5), 4);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("Collections", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("luckdrawcount"), 2);
    // Stats, old weapon flags, quests and the tutorial switch are gone.
    for (const char* key : {"Health", "none", "None", "QwestStatus", "QwestArrow", "SkipTraining", "Loadout"})
        EXPECT_FALSE(BaseProfile::HasKey(key)) << key;
    // Saved arrays keep a count of 0.
    for (const char* key : {"CompletedTrainingsArray", "BoughtItemsKeys", "GemsBoughtItemsKeys", "PlayerRelationsFactions",
                            "PlayerRelationsValues"}) {
        // Appending "0" gives the key of the first element, which must be gone.
        EXPECT_FALSE(BaseProfile::HasKey(std::string(key) + "0")) << key;
        // The fallback -1 tells a stored count of 0 from a missing count.
        EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>(std::string(key) + "Length", -1), 0) << key;
    }
    // The player's values start again, the gems at every gem ever received, the totals kept.
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_EQ(PlayerInfoManager::Gems(), 40);
    // The fallback equals the expected level, so this passes whether the key was removed or set to
    // 1; only a level left at 4 fails.
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("LvLPlayerInfo", 1), 1);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("AllReceivedGemsPlayerInfo", 0), 40);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("TotalReceivedMoneyPlayerInfo", 0), 900);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("TotalSpentMoneyPlayerInfo", 0), -7);
}

// The stored version equals the component's own, so neither the conversion nor the clear may run:
// the money stays 500 and "Health" stays stored.
TEST_F(ProfileReset, ACurrentSaveOnlyHidesThePanelAfterFiveSeconds) {
    FillSave();
    PlayerPrefs::SetString("VersionKey", "2.0");
    SyncStoredData* sync = AddSync("2.0");
    Frame();
    EXPECT_EQ(sync->debug, "User already have version actual key");
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    EXPECT_TRUE(BaseProfile::HasKey("Health"));
    // With the frame above this makes 241 frames, and the 15 below bring it to 256. At 0.02 s a
    // frame that is 4.82 s and 5.12 s, one on each side of the five seconds.
    Frames(240);
    EXPECT_TRUE(sync->Panel->activeSelf());
    Frames(15);
    EXPECT_FALSE(sync->Panel->activeSelf());
}

// The old amounts have to be read before the progress is cleared, since the clear sets money and
// experience to 0. The exchanged amounts are written after it.
TEST_F(ProfileReset, AnOldSaveIsConvertedOnce) {
    FillSave();
    // Upgrade points have no exchange rate, so the 3 must come through the conversion unchanged.
    BaseProfile::StoreValue(std::int32_t{3}, "UpgradePointsPlayerInfo");
    PlayerPrefs::SetString("VersionKey", "1.0");
    SyncStoredData* sync = AddSync("2.0");
    Frame();
    // 500 + 3000 for the old weapon flag under "None"; exchanged at 0.5 and 2.
    EXPECT_EQ(sync->currentMoney, 3500);
    EXPECT_EQ(PlayerInfoManager::Money(), 1750);
    EXPECT_EQ(PlayerInfoManager::Experience(), 2400);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 3);
    EXPECT_EQ(sync->debug, "old money 3500, new money 1750 \n old exp 1200, new exp 2400");
    EXPECT_FALSE(BaseProfile::HasKey("Health"));
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("VersionKey"), "2.0");
    // The new amounts and the version key must already be saved at this point, not just changed in
    // memory.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    Frames(260);
    EXPECT_FALSE(sync->Panel->activeSelf());
}

TEST_F(ProfileReset, ANewPlayerGetsTheVersionKeySoLaterProgressIsNeverConverted) {
    SyncStoredData* first = AddSync("2.0");
    Frame();
    EXPECT_EQ(PlayerPrefs::GetString("VersionKey"), "2.0");
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(first->debug, "");
    // The player plays and earns; the next start finds a current save.
    PlayerInfoManager::set_Money(800);
    BaseProfile::StoreValue(std::int32_t{2}, "Health");
    // A second component stands for the next start of the game. It must find the key the first one
    // stored, or the 800 would be exchanged to 400 and "Health" cleared.
    SyncStoredData* second = AddSync("2.0");
    Frame();
    EXPECT_EQ(second->debug, "User already have version actual key");
    EXPECT_EQ(PlayerInfoManager::Money(), 800);
    EXPECT_TRUE(BaseProfile::HasKey("Health"));
}

TEST_F(ProfileReset, WithoutWorkNothingHappensAndLargeAmountsStayInRange) {
    FillSave();
    SyncStoredData* idle = AddSync("2.0", false);
    Frames(300);
    EXPECT_TRUE(idle->Panel->activeSelf());
    // The idle component does not even stamp the version.
    EXPECT_FALSE(PlayerPrefs::HasKey("VersionKey"));
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    // A huge amount times a rate above 1 is kept within 32 bits.
    idle->currentMoney = 2000000000;
    // UpdateData is called directly, so only the arithmetic is tested. 2000000000 times 4 is
    // 8000000000, above the 32-bit maximum, and -2000000000 times 3 is below the minimum, so each
    // result stops at its own limit.
    idle->MoneyExchangeRate = 4.0f;
    idle->currentExp = -2000000000;
    idle->ExpExchangeRate = 3.0f;
    idle->UpdateData();
    EXPECT_EQ(idle->newMoney, 2147483647);
    // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit int
    // literal.
    EXPECT_EQ(idle->newExp, -2147483647 - 1);
}

TEST_F(ProfileReset, TheClearButtonWipesEverythingIncludingSettings) {
    FillSave();
    PlayerPrefs::SetString("VersionKey", "2.0");
    auto* button = GameObject::Create("Clear")->AddComponent<ClearPrefsButton>();
    // The handler is reached by its name, so renaming it means changing this string too.
    button->SendMessage("Click");
    EXPECT_FALSE(BaseProfile::HasKey("SoundVolume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("VersionKey"));
    EXPECT_FALSE(PlayerPrefs::HasKey("luckdrawcount"));
}
