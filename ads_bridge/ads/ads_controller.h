#pragma once
// The older ad controller under the legacy facade (AdsManager). In this build it contacts no
// ad network: full-screen requests, interstitials and toasts do nothing, and a rewarded-ad
// request answers Finished at once. What it still does is pause the game while an offline
// ad shows (time scale 0, music and game sound muted) and resume it a second after the ad
// closes, pausing again whenever something else resumes the game meanwhile.
#include <functional>
#include <memory>
#include <string>

#include "ads_bridge/ads/ads_result.h"
#include "core/game.h"

namespace game {

class AdsController : public Behaviour {
    COMPONENT(AdsController)
public:
    using ResultAction = std::function<void(AdsResult)>;

    // The scene's controller, created on first use and kept across scene loads.
    static AdsController* Instance();
    // The live controller, or none (nothing is created).
    static AdsController* Find() { return instance_.get(); }

    // editor values
    bool InitialyEnableBanner = true;

    // state
    float lastRewardTime = 0.0f;
    float lastFullscreenTime = 0.0f;
    float NextAssureTime = 0.0f;
    bool gamePausedByAds = false;
    bool soundWasMuted = false;
    bool musicWasMuted = false;
    bool areAdsEnabled = true;
    float externalySetTimeScale = 1.0f;
    float unPauseInTime = 0.0f;
    std::shared_ptr<Sprite> freeGemsSprite;   // taken from the free-gems button

    // The offer countdown and its flag (never set in this build).
    static inline float isShowggNum = 0.0f;
    static inline bool ggCD = false;

    // lifecycle
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool IsFullscreenReady() const { return true; }
    bool IsRewardReady() const { return true; }
    // Answers `callback(Finished)` at once.
    void ShowRewardAd(const ResultAction& callback);
    void PauseByAds(bool pause);
    // The offer countdown by the offer mode (1: 60 s, 2 or 5: 30 s, 3 or 4: 1 s).
    static void setGGCD();

    // Do nothing in this build.
    void ShowFullscreenAd() {}
    void ToggleBanner(bool) {}
    void ReloadBanner() {}
    void InterstitialPlay(int) {}
    void notGiftVideo() {}
    void Toast(const std::string&) {}
    void exitgame() {}

private:
    static inline Ref<AdsController> instance_;
};

} // namespace game
