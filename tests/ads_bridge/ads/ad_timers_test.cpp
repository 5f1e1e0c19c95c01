/*
 * Steps simulated time past the moments when the HUD, a panel, the pause screen and an offline ad
 * act, and compares the results just before and just after. Ad requests go through an ADManager
 * bridge to the simulated host, which answers the mode query and counts the calls, so the bridge
 * and its mode must stand before the component under test wakes. Tests that loop over modes reset
 * the engine and also clear the host's records, because the host belongs to the fixture and
 * outlives a reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads_bridge/ads/ad_panels.h"
#include "ads_bridge/ads/ads_controller.h"
#include "ads_bridge/ads/ads_manager.h"
#include "ads_bridge/ads/hud_ad_timers.h"
#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/rewards/free_dao_ju.h"
#include "core/sound/sound_manager.h"
#include "platform/host/host.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/hud/ui_game.h"

namespace game {
namespace {

namespace names = platform::host_names;

class AdTimers : public fixtures::EngineTest {
protected:
    AdTimers() { host.Install(); }

    // A domestic build's bridge, so that the host's mode stands.
    ADManager* Bridge(int mode) {
        host.set_adMode(mode);
        GameObject* go = GameObject::Create("ADManager");
        // Inactive while the fields are filled in, so that the bridge wakes with its area and mode
        // already set.
        go->SetActive(false);
        auto* bridge = go->AddComponent<ADManager>();
        bridge->Locale_area = ADManager::gnhw::CN;
        bridge->hasInsert_Seconds = false;
        go->SetActive(true);
        Frame();
        return bridge;
    }
    // Frames last 0.02 s. Adding 0.5 rounds to the nearest count: 59.9 / 0.02 may come out just
    // under 2995, and the cast alone would then drop a frame.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

    platform::SimulatedHost host;
};

TEST_F(AdTimers, TheHudAsksForABannerAfterAMinuteThenEveryHalfMinuteAndAGiftOnlyInModeThree) {
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        Engine::Instance().Reset();
        host.ClearRecords();
        Bridge(mode);
        GameObject* giftObject = GameObject::Create("Gift");
        giftObject->SetActive(false);
        auto* gift = giftObject->AddComponent<freeDaoJu>();
        auto* hud = GameObject::Create("Hud")->AddComponent<HudAdTimers>();
        hud->biggift = gift;
        EXPECT_EQ(host.CallCount(names::HideBanner), 1) << "shown: the banner goes";
        Seconds(59.9f);
        EXPECT_EQ(host.CallCount(names::ShowBanner), 0);
        // 60.1 s in all: the first banner falls due at 60 s, between the check above and the one
        // below.
        Seconds(0.2f);
        EXPECT_EQ(host.CallCount(names::ShowBanner), 1);
        Seconds(30.0f);
        EXPECT_EQ(host.CallCount(names::ShowBanner), 2);
        EXPECT_FALSE(giftObject->activeSelf());
        Seconds(30.0f);   // 120 s
        EXPECT_EQ(giftObject->activeSelf(), mode == 3);
        EXPECT_EQ(log.Contains("show big gift"), mode == 3);
        hud->gameObject()->SetActive(false);
        EXPECT_EQ(host.CallCount(names::HideNative), 1) << "hidden: the native ad goes";
    }
}

TEST_F(AdTimers, PanelsAskForInterstitialsAsTheirModeSays) {
    ADManager* bridge = Bridge(1);
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    panel->AddComponent<InertOnableDisable>()->disableTime = 2;
    panel->SetActive(true);
    EXPECT_EQ(host.CallCount(names::ShowInsert), 1) << "mode 1: at once";
    // Closing and reopening both happen 2 s after the first interstitial, so neither may add
    // another.
    Seconds(2.0f);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(host.CallCount(names::ShowInsert), 1) << "2 s later the gap of 3 s holds it back";

    // Mode 3: the interstitial comes the panel's seconds after it opens and after it closes.
    Engine::Instance().Reset();
    host.ClearRecords();
    Bridge(3);
    GameObject* other = GameObject::Create("Other");
    other->SetActive(false);
    other->AddComponent<InertOnableDisable>()->disableTime = 2;
    other->SetActive(true);
    Seconds(1.9f);
    EXPECT_EQ(host.CallCount(names::ShowInsert), 0);
    Seconds(0.2f);
    EXPECT_EQ(host.CallCount(names::ShowInsert), 1);
    // The panel is inactive during this second wait, so the delay after closing has to run without
    // the panel's own updates.
    other->SetActive(false);
    Seconds(2.1f);
    EXPECT_EQ(host.CallCount(names::ShowInsert), 2);

    // Mode 1 hides the GG1Hide objects; mode 0 the ADGGType objects.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<GG1Hide>();
    host.set_adMode(1);
    hidden->SetActive(true);
    EXPECT_FALSE(hidden->activeSelf()) << "the mode is asked anew: 1 from now";
    (void)bridge;
}

TEST_F(AdTimers, ThePauseWithoutTheMapAsksForItsInterstitialThroughTheBridgesGuards) {
    struct Case {
        int mode;
        int interstitials;
    } cases[] = {{0, 0}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Engine::Instance().Reset();
        host.ClearRecords();
        Bridge(c.mode);
        auto* hud = GameObject::Create("Canvas")->AddComponent<UIGame>();
        // No frame runs between the two pauses, so no time passes and the second request meets the
        // gap: mode 2 gives 1, not 2.
        hud->PauseNoMap();
        hud->Resume();
        hud->PauseNoMap();   // within the gap
        hud->Resume();
        EXPECT_EQ(host.CallCount(names::ShowInsert), c.interstitials);
    }
}

TEST_F(AdTimers, AnOfflineAdPausesTheGameAgainWhenResumedAndRestoresItASecondAfterItCloses) {
    auto* controller = GameObject::Create("AdsController")->AddComponent<AdsController>();
    SoundManager& sound = SoundManager::instance();
    // Music and game sound start out different, so that putting back the old values can be told
    // from unmuting both.
    sound.set_MusicMuted(true);
    sound.set_GameSoundMuted(false);
    controller->PauseByAds(true);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(sound.GameSoundMuted());
    Time::timeScale = 1.0f;   // someone resumes the game
    Frame();
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(log.Contains("Game is Paused by Ads, but was externaly resumed. Pausing again."));
    controller->PauseByAds(false);
    // The time scale is 0 here, so the wait must count unscaled time; scaled time would stand
    // still and the game would never resume.
    Seconds(0.9f);
    EXPECT_EQ(Time::timeScale, 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(controller->gamePausedByAds) << "the flag goes with the restored time scale";
    EXPECT_TRUE(sound.MusicMuted()) << "muted before, muted after";
    EXPECT_FALSE(sound.GameSoundMuted());

    int answers = 0;
    // Only Finished adds to the count and no frame runs before the check, so 1 means a single
    // finished answer given inside the call.
    controller->ShowRewardAd([&](AdsResult result) { answers += result == AdsResult::Finished; });
    EXPECT_EQ(answers, 1) << "a rewarded ad finishes at once";
}

} // namespace
} // namespace game
