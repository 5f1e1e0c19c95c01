/*
 * Accumulates unscaled frame time in separate counters and fires a gift, a banner or a native-ad
 * refresh when one reaches its period. A counter returns to zero even if its target or the bridge
 * is absent, so a missed turn waits a full period.
 */
#include "ads_bridge/ads/hud_ad_timers.h"

#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/native/native_selfad.h"
#include "ads_bridge/rewards/free_dao_ju.h"

namespace game {

void HudAdTimers::OnEnable() {
    if (ADManager* bridge = ADManager::instance()) bridge->hideBanner();
}

void HudAdTimers::OnDisable() {
    if (ADManager* bridge = ADManager::instance()) bridge->hideNative();
}

void HudAdTimers::Update() {
    const float dt = Time::unscaledDeltaTime;
    dttime += dt;
    gamekeeptime += dt;
    bannerFlushTime += dt;
    commonflushIcon += dt;
    ADManager* bridge = ADManager::instance();
    if (dttime >= GiftPeriod) {
        dttime = 0.0f;
        if (bridge && bridge->getGGType() == 3) {
            Debug::Log("show big gift");
            if (biggift) biggift->showRandomLibao();
        }
    }
    // The banner counter passes 30 while the first minute runs, so the first banner comes at 60
    // seconds, the next at 90.
    if (gamekeeptime >= FirstBanner && bannerFlushTime >= BannerPeriod) {
        bannerFlushTime = 0.0f;
        if (bridge) bridge->showBanner();
    }
    if (commonflushIcon >= NativePeriod) {
        commonflushIcon = 0.0f;
        if (commonicon) commonicon->flushAd();
    }
}

} // namespace game
