/*
 * Keeps a per-day claim counter in PlayerPrefs, pays gems that grow with it, and hides the button
 * when the offer mode or the count rules it out. Start schedules testname4 by name one second
 * later; that step publishes the button's sprite and creates today's counter. Afterwards setGGType
 * changes the static mode and addGems advances the counter.
 */
#include "ads_bridge/rewards/free_money_manager.h"

#include "ads_bridge/ads/ads_controller.h"
#include "ads_bridge/host/host_input.h"
#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "ads_bridge/rewards/reward_values.h"
#include "core/utils/local_date.h"
#include "progression/player_info/player_info_manager.h"

namespace game {

METHODS(FreeMoneyManager, {"testname4", &FreeMoneyManager::testname4}, {"setGGType", &FreeMoneyManager::setGGType},
        {"AddGemsFreeNum", &FreeMoneyManager::AddGemsFreeNum}, {"addGems", &FreeMoneyManager::addGems},
        {"ButtonClick", &FreeMoneyManager::ButtonClick}, {"getGGtype", &FreeMoneyManager::getGGtype},
        {"noGiftGGHandler", &FreeMoneyManager::noGiftGGHandler},
        {"setButtonActive", &FreeMoneyManager::setButtonActive}, {"testtextdd", &FreeMoneyManager::testtextdd});

std::string FreeMoneyManager::TodayKey() {
    const std::string date = LocalDateKeyText();
    // Keeps the text before the first space; without a space, find gives npos and the whole text
    // is kept.
    return date.substr(0, date.find(' ')) + "freeGems";
}

void FreeMoneyManager::Start() {
    Debug::Log("FreeMoneyManager: start");
    Invoke("testname4", 1.0f);
    if (MoneyButton) MoneyButton->transform()->set_localScale(MoneyButton->transform()->localScale() * 0.75f);
}

void FreeMoneyManager::Update() {
    // Unscaled time keeps this countdown running while the game is paused by a zero time scale.
    AdsController::isShowggNum -= Time::unscaledDeltaTime;
    AdsController::ggCD = AdsController::isShowggNum > 0.0f;
}

void FreeMoneyManager::testname4() {
    if (MoneyButton) {
        if (AdsController* controller = AdsController::Instance()) {
            // Inactive children are searched too, and the last image with a sprite wins.
            for (Image* image : MoneyButton->GetComponentsInChildren<Image>(true))
                if (image->sprite) controller->freeGemsSprite = image->sprite;
        }
    }
    const std::string key = TodayKey();
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
    if (MoneyButton && (PlayerPrefs::GetInt(key, 0) > 9 || !OffersShown())) MoneyButton->SetActive(false);
}

void FreeMoneyManager::HideButtonUnlessOffered() {
    if (MoneyButton && !OffersShown()) MoneyButton->SetActive(false);
}

void FreeMoneyManager::setGGType(std::string text) {
    auto mode = host_input::ParseAmount("FreeMoneyManager: setGGType", text);
    if (!mode) return;
    // Mode 0 is stored as 1, so it still shows the offers; 6 is stored unchanged and OffersShown
    // then answers false.
    gemsgems = *mode == 0 ? 1 : *mode;
    HideButtonUnlessOffered();
}

void FreeMoneyManager::AddGemsFreeNum(std::string text) {
    auto amount = host_input::ParseAmount("FreeMoneyManager: AddGemsFreeNum", text);
    if (!amount) return;
    reward_values::Add(PlayerInfoType::Gems, *amount);
    // Written after the payment, so the preference receives the new total.
    PlayerPrefs::SetInt("Gems", PlayerInfoManager::Gems());
}

void FreeMoneyManager::addGems() {
    const std::string key = TodayKey();
    const int count = PlayerPrefs::GetInt(key, 0) + 1;
    PlayerPrefs::SetInt(key, count);
    // The raised count sets the pay: the first claim gives 10 × 1 + 10 = 20, the tenth 110. 10LL
    // keeps the product out of int range trouble.
    reward_values::Add(PlayerInfoType::Gems, 10LL * count + 10);
    if (MoneyButton && count > 9) MoneyButton->SetActive(false);
}

void FreeMoneyManager::ButtonClick() { Debug::Log("FreeMoneyManager: " + gameObject()->name); }

float FreeMoneyManager::UpdateTime() const {
    HelpfullAdsManager* helps = HelpfullAdsManager::Find();
    return helps ? helps->HelpTimerLength : 0.0f;
}

void FreeMoneyManagerImproved::ButtonClick() { reward_values::Add(PlayerInfoType::Gems, 10); }

} // namespace game
