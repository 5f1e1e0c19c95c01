/*
 * Converts an older save once and marks it with a version key. On a version mismatch Start gathers
 * the old amounts into fields, clears the progress and lets UpdateData write back the exchanged
 * amounts. The fields must be filled before the clear, because UpdateData works from them alone.
 */
#include "core/saved_data/sync_stored_data.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/saved_data/base_profile.h"
#include "progression/player_info/player_info_manager.h"
#include "ui/shop/player_store_profile.h"
#include "ui/shop/weapon_name_list.h"

namespace game {

METHODS(SyncStoredData, {"DisablePanel", &SyncStoredData::DisablePanel}, {"UpdateData", &SyncStoredData::UpdateData},
        {"ClearAllPrefs", &SyncStoredData::ClearAllPrefs});

namespace {

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// amount × rate, truncated toward zero, computed wide and kept within 32 bits.
int Exchange(int amount, float rate) {
    const double product = static_cast<double>(amount) * static_cast<double>(rate);
    // Zero times an infinite rate is NaN, which std::clamp would pass through to the cast.
    if (std::isnan(product)) return 0;
    // Amount 7 at rate 0.5 gives 3, and -7 gives -3. The clamp precedes the cast because casting
    // an out-of-range double to int is undefined.
    return static_cast<int>(std::clamp(std::trunc(product), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void WriteVersion(const std::string& version) {
    PlayerPrefs::SetString(SyncStoredData::VersionKeyHesh, version);
    PlayerPrefs::Save();  // at once: a version lost in a crash would convert (and clear) again
}

} // namespace

void SyncStoredData::Start() {
    // With work off nothing happens, not even the delayed hiding of the panel.
    if (!work) return;
    WeaponsNames.clear();
    for (const auto& member : WeaponNameListMembers) WeaponsNames.emplace_back(member.second);

    const bool current = PlayerPrefs::HasKey(VersionKeyHesh) && PlayerPrefs::GetString(VersionKeyHesh) == VersionKey;
    if (current) {
        debug = "User already have version actual key";
    } else {
        // Summed in 64 bits, since the price added for each old weapon could pass the int range
        // before ClampToInt cuts it.
        std::int64_t money = PlayerInfoManager::Money();
        currentExp = PlayerInfoManager::Experience();
        currentSP = PlayerInfoManager::UpgradePoints();
        for (const std::string& name : WeaponsNames)
            if (PlayerStoreProfile::GetOldWeapon(name)) money += OldWeaponPrice;
        currentMoney = ClampToInt(money);
        if (currentMoney != 0 || currentExp != 0) {
            // Has to run before UpdateData: it also calls ClearPlayerInfo on the manager that
            // receives the new amounts.
            BaseProfile::ClearBaseProfileWithoutSystemSettings();
            UpdateData();
        } else {
            // Nothing to convert: the save is current from now on, so that later progress is never
            // taken for an old save.
            WriteVersion(VersionKey);
        }
    }
    Invoke("DisablePanel", PanelDelay);
}

void SyncStoredData::UpdateData() {
    newMoney = Exchange(currentMoney, MoneyExchangeRate);
    newExp = Exchange(currentExp, ExpExchangeRate);
    PlayerInfoManager::set_Money(newMoney);
    PlayerInfoManager::set_Experience(newExp);
    PlayerInfoManager::set_UpgradePoints(currentSP);
    // Written after the amounts are set. From then on Start takes the current branch, so the rates
    // are not applied a second time.
    WriteVersion(VersionKey);
    debug = "old money " + std::to_string(currentMoney) + ", new money " + std::to_string(newMoney) + " \n old exp " +
            std::to_string(currentExp) + ", new exp " + std::to_string(newExp);
}

void SyncStoredData::ClearAllPrefs() { BaseProfile::ClearBaseProfileWithoutSystemSettings(); }

void SyncStoredData::DisablePanel() {
    if (Panel) Panel->SetActive(false);
}

} // namespace game
