#pragma once
// The ad views the legacy layer shows without a network: a banner picture per screen
// orientation and full-screen views with a close button that appears after a few seconds.
#include <functional>
#include <memory>
#include <string>

#include "ads_bridge/ads/ads_result.h"
#include "core/game.h"

namespace game {

class OfflineAdsBanner : public Behaviour {
    COMPONENT(OfflineAdsBanner)
public:
    std::shared_ptr<Sprite> Land;
    std::shared_ptr<Sprite> Port;
    bool landscape = true;

    // The landscape picture for landscape, the portrait one otherwise.
    void SetOrientation(bool isLandscape);
};

class OfflineAdsFullscreen : public Behaviour {
    COMPONENT(OfflineAdsFullscreen)
public:
    using ResultAction = std::function<void(AdsResult)>;

    // editor values
    Ref<GameObject> CloseButton;
    float timeToEnableCoseButton = 5.0f;

    // The receiver of the view on screen.
    static inline ResultAction callback;

    // Pauses the game for the ad, shows the view and its parent and hides the close button
    // for the first seconds (real time).
    void ShowAd(const ResultAction& cb);
    // Resumes the game (a second later), hides every full-screen view and tells the receiver
    // Skipped, once.
    void CloseButtonClick();
    virtual void Click() {}

    void Update() override;

private:
    float shownAt_ = 0.0f;
};

class ExternalLinkFullscreen : public OfflineAdsFullscreen {
    COMPONENT(ExternalLinkFullscreen)
public:
    std::string ExternalLink;
    // Opens the link (http and https only).
    void Click() override;
};

} // namespace game
