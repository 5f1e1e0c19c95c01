/*
 * Gives static entry points to the ad controller and lays out the banner strip of the current
 * scene component. ToggleBanner combines the request with the stored ads switch, then
 * UpdateBannerSize or a zero size reaches the panels through SetBannerSize. Some calls use
 * AdsController::Find and do nothing without a controller, while IsRewardReady and PauseByAds use
 * Instance, which creates one.
 */
#include "ads_bridge/ads/ads_manager.h"

#include "ads_bridge/ads/ads_controller.h"
#include "ads_bridge/ads/offline_ads.h"
#include "core/saved_data/base_profile.h"
#include "core/utils/screen_utils.h"

namespace game {

bool AdsManager::AdsEnabled() { return BaseProfile::ResolveValue<bool>("AdsEnabled", true); }

void AdsManager::Awake() { current_ = this; }

void AdsManager::OnDestroy() {
    // A newer component may have taken current_ in its Awake, so an older one must leave it alone.
    if (current_.get() == this) current_ = nullptr;
}

void AdsManager::ToggleBanner(bool showBanner) {
    BannerEnabled = showBanner && AdsEnabled();
    if (BannerEnabled)
        UpdateBannerSize();
    else
        SetBannerSize(0.0f);
    if (AdsController* controller = AdsController::Find()) controller->ToggleBanner(BannerEnabled);
}

void AdsManager::UpdateBannerSize() {
    AdsManager* manager = CurrentInstance();
    const float ratio = manager && manager->dpxRatio > 0.0f ? manager->dpxRatio : 1.0f;
    const float height = static_cast<float>(Screen::height) / ratio;
    // Both limits are exclusive: 720 gives 50 and 400 gives 33. A 1280 pixel screen with dpxRatio
    // 2 counts as 640, so the size is 50; with DpxRatio 2 and ScaleRatio 1 it then becomes 100.
    float size = height > 720.0f ? 90.0f : height > 400.0f ? 50.0f : 33.0f;
    const float scale = ScreenUtils::ScaleRatio();
    if (scale != 0.0f) size = size * ScreenUtils::DpxRatio() / scale;
    SetBannerSize(size);
}

void AdsManager::SetBannerSize(float size) {
    AdsManager* manager = CurrentInstance();
    if (!manager) return;
    // The main panel gives up the height the banner takes, and size 0 returns it.
    if (manager->MainPanel) manager->MainPanel->set_sizeDelta(Vector2(0.0f, -size));
    if (manager->BannerPanel) {
        manager->BannerPanel->set_sizeDelta(Vector2(0.0f, size));
        if (auto* banner = manager->BannerPanel->gameObject()->GetComponentInChildren<OfflineAdsBanner>(true))
            banner->SetOrientation(Screen::orientation != ScreenOrientation::Portrait);
    }
}

bool AdsManager::IsFullscreenReady() {
    AdsController* controller = AdsController::Find();
    return controller && controller->IsFullscreenReady();
}

bool AdsManager::IsRewardReady() {
    AdsController* controller = AdsController::Instance();
    return controller && controller->IsRewardReady();
}

void AdsManager::ShowRewardAd(const ResultAction& callback) {
    if (AdsController* controller = AdsController::Find()) controller->ShowRewardAd(callback);
}

void AdsManager::DropFullscreenCountdown() {
    if (AdsController* controller = AdsController::Find()) controller->lastFullscreenTime = Time::realtimeSinceStartup;
}

void AdsManager::PauseByAds(bool pause) {
    if (AdsController* controller = AdsController::Instance()) controller->PauseByAds(pause);
}

void AdsManager::ShowOfflineFullscreen(const ResultAction& callback) {
    AdsManager* manager = CurrentInstance();
    // Without a main panel or views nothing is shown, the game is not paused and the callback is
    // not called.
    if (!manager || !manager->MainPanel) return;
    auto views = manager->MainPanel->gameObject()->GetComponentsInChildren<OfflineAdsFullscreen>(true);
    if (views.empty()) return;
    // The upper bound has to be excluded for the index to fit: three views need 0, 1 or 2.
    const int pick = Random::Range(0, static_cast<int>(views.size()));
    views[static_cast<size_t>(pick)]->ShowAd(callback);
}

} // namespace game
