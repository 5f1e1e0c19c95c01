#pragma once
// The in-game HUD's ad timers, on the HUD's root object, in unscaled time: in ad mode 3 a
// random free gift every 120 s; a banner 60 s after the HUD starts and every 30 s after;
// the HUD's native ad refreshed every 30 s. Showing the HUD hides the banner, hiding it
// hides the native ad.
#include "core/game.h"

namespace game {

class freeDaoJu;
class Native_Selfad;

class HudAdTimers : public Behaviour {
    COMPONENT(HudAdTimers)
public:
    static constexpr float GiftPeriod = 120.0f;
    static constexpr float FirstBanner = 60.0f;
    static constexpr float BannerPeriod = 30.0f;
    static constexpr float NativePeriod = 30.0f;

    // editor values
    Ref<freeDaoJu> biggift;
    Ref<Native_Selfad> commonicon;

    // state
    float dttime = 0.0f;
    float gamekeeptime = 0.0f;
    float bannerFlushTime = 0.0f;
    float commonflushIcon = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace game
