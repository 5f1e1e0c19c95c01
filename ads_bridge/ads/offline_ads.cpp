/*
 * Shows local ad pictures and runs the life of a full-screen view. ShowAd stores the receiver,
 * pauses the game and starts the wait for the close button; Update reveals the button, and
 * CloseButtonClick undoes the pause and answers. The receiver is static, so all views share one.
 */
#include "ads_bridge/ads/offline_ads.h"

#include "ads_bridge/ads/ads_manager.h"
#include "ads_bridge/privacy/page_links.h"

namespace game {

METHODS(OfflineAdsFullscreen, {"CloseButtonClick", &OfflineAdsFullscreen::CloseButtonClick},
        {"Click", &OfflineAdsFullscreen::Click});

void OfflineAdsBanner::SetOrientation(bool isLandscape) {
    landscape = isLandscape;
    if (auto* image = gameObject()->GetComponent<Image>()) image->sprite = isLandscape ? Land : Port;
}

void OfflineAdsFullscreen::ShowAd(const ResultAction& cb) {
    callback = cb;
    AdsManager::PauseByAds(true);
    gameObject()->SetActive(true);
    // An active view under an inactive parent would stay invisible.
    if (Transform* parent = transform()->parent()) parent->gameObject()->SetActive(true);
    if (CloseButton) CloseButton->SetActive(false);
    shownAt_ = Time::realtimeSinceStartup;
}

void OfflineAdsFullscreen::Update() {
    // Real time keeps running while the ad holds the time scale at 0.
    if (CloseButton && !CloseButton->activeSelf() && Time::realtimeSinceStartup - shownAt_ >= timeToEnableCoseButton)
        CloseButton->SetActive(true);
}

void OfflineAdsFullscreen::CloseButtonClick() {
    AdsManager::PauseByAds(false);
    if (CloseButton) CloseButton->SetActive(false);
    if (Transform* parent = transform()->parent()) {
        for (auto* view : parent->gameObject()->GetComponentsInChildren<OfflineAdsFullscreen>(true))
            view->gameObject()->SetActive(false);
    } else {
        gameObject()->SetActive(false);
    }
    // The receiver is emptied before the call, so one that opens another ad keeps its new
    // callback.
    ResultAction cb = std::move(callback);
    callback = nullptr;
    if (cb) cb(AdsResult::Skipped);
}

void ExternalLinkFullscreen::Click() { page_links::Open("ExternalLinkFullscreen", ExternalLink); }

} // namespace game
