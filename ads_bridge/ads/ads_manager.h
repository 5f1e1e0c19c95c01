#pragma once
// The legacy ad facade the menus, quests, the metro and the rewarded helps call. It forwards
// to the ad controller: a rewarded request answers Finished at once while a controller
// exists and never answers without one; full-screen requests do nothing in this build. The
// component also sizes the banner strip and shows the offline full-screen ads under its
// main panel, pausing the game while one is up.
#include <functional>

#include "ads_bridge/ads/ads_result.h"
#include "core/game.h"

namespace game {

class AdsManager : public Behaviour {
    COMPONENT(AdsManager)
public:
    using ResultAction = std::function<void(AdsResult)>;

    // editor values
    Ref<RectTransform> BannerPanel;
    Ref<RectTransform> MainPanel;
    bool ActiveOnAwake = false;
    float dpxRatio = 1.0f;

    static inline bool BannerEnabled = true;
    static AdsManager* CurrentInstance() { return current_.get(); }
    // The stored "AdsEnabled" (true when missing).
    static bool AdsEnabled();

    void Awake() override;
    void OnDestroy() override;

    static void ToggleBanner(bool showBanner);
    static void UpdateBannerSize();
    static void SetBannerSize(float size);
    static bool IsFullscreenReady();
    static bool IsRewardReady();
    // The live controller answers Finished at once; without one nothing happens.
    static void ShowRewardAd(const ResultAction& callback);
    static void ShowFullscreenAd() {}
    static void ShowFullscreenAd(const ResultAction&) {}
    static void ShowFullscreenAdLocal() {}
    static void DropFullscreenCountdown();
    static void ReloadBanner() {}
    static void UpdateBanner() {}
    static void PauseByAds(bool pause);
    // Shows one of the offline full-screen ads under the main panel (inactive ones
    // included), chosen at random; `callback` hears Skipped when it is closed.
    static void ShowOfflineFullscreen(const ResultAction& callback);

private:
    static inline Ref<AdsManager> current_;
};

} // namespace game
