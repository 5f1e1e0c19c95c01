/*
 * Tests the acceptance dialog of the privacy policy, the filter for opened links, and the buttons
 * that depend on the date or the build's area. Each test builds its objects by hand in the plain
 * engine fixture, and a simulated host stands in for the phone. State passes between the parts
 * through the saved profile, PlayerPrefs, the clock's replaceable now source and the log of opened
 * URLs. A test therefore sets those first, creates the object, runs a frame and then reads whether
 * it is active.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/privacy/channel_buttons.h"
#include "ads_bridge/privacy/page_links.h"
#include "ads_bridge/privacy/privacy_view_controller.h"
#include "core/saved_data/base_profile.h"
#include "core/sound/sound_manager.h"
#include "platform/app/clock.h"
#include "platform/host/host.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

namespace names = platform::host_names;

class Privacy : public fixtures::EngineTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the host is already installed
    // when the engine part of the fixture starts.
    Privacy() { host.Install(); }
    void TearDown() override {
        // The now source is static: left in place, a date of 2026 would leak into whichever test
        // runs next in the process.
        platform::Clock::ResetNowSource();
        EngineTest::TearDown();
    }

    // The menu's dialog as a new menu start builds it.
    PrivacyViewController* Dialog() {
        GameObject* go = GameObject::Create("PrivacyDialog");
        // The object stays inactive until its fields are filled in, so the component wakes with
        // its canvas group and link already set.
        go->SetActive(false);
        auto* dialog = go->AddComponent<PrivacyViewController>();
        dialog->m_CanvasGroup = go->AddComponent<CanvasGroup>();
        dialog->m_Link = "https://city.example.com/privacy";
        go->SetActive(true);
        Frame();
        return dialog;
    }
    ADManager* Bridge(ADManager::gnhw area) {
        GameObject* go = GameObject::Create("ADManager");
        go->SetActive(false);
        auto* bridge = go->AddComponent<ADManager>();
        bridge->Locale_area = area;
        bridge->hasMore = true;
        go->SetActive(true);
        return bridge;
    }

    platform::SimulatedHost host;
};

TEST_F(Privacy, TheDialogShowsAfterTheBenchmarkUntilAcceptedAndTheAcceptanceIsRemembered) {
    PrivacyViewController* first = Dialog();
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "before the first-run benchmark: none";

    // Writing the flag by hand stands for a finished benchmark. It has to be stored before the
    // next dialog is built, because the first one, built without it, stayed hidden.
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    PrivacyViewController* second = Dialog();
    ASSERT_TRUE(second->gameObject()->activeSelf());
    EXPECT_EQ(second->m_CanvasGroup->alpha, 1.0f);
    EXPECT_TRUE(SoundManager::instance().MusicMuted());
    second->OpenLink();
    EXPECT_EQ(Application::OpenedUrls().back(), "https://city.example.com/privacy");
    second->Confirm();
    Frames(2);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_FALSE(SoundManager::instance().MusicMuted());
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PPConfirmed", false));

    PrivacyViewController* third = Dialog();
    EXPECT_FALSE(third->gameObject()->activeSelf()) << "accepted once: never again";
}

TEST_F(Privacy, OnlyWebPagesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {{"https://city.example.com/p", true}, {"http://city.example.com", true}, {"HTTPS://A.B/c", true},
                 {"file:///etc/passwd", false},        {"javascript:alert(1)", false},    {"", false},
                 {"https://", false},                   {"https://a b.com", false},       {"intent://x#Intent;end", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The list of opened URLs accumulates, so it is emptied for each case to make the expected
        // size exactly 1 or 0.
        Application::ClearOpenedUrls();
        EXPECT_EQ(page_links::Open("test", c.url), c.opened);
        EXPECT_EQ(Application::OpenedUrls().size(), c.opened ? 1u : 0u);
    }
}

TEST_F(Privacy, TheGameCentreButtonComesBackOnAnotherDayOfTheMonthAndTheHostPagesOnlyAtHome) {
    // The 5th of March is the day that opening the button stores. The later dates are chosen
    // against it: 5 April has the same day number, 6 April a different one.
    platform::Clock::SetNowSource([] { return platform::DateTime(2026, 3, 5, 12); });
    ADManager* bridge = Bridge(ADManager::gnhw::CN);
    auto make = [&] {
        GameObject* go = GameObject::Create("Tamo");
        go->SetActive(false);
        auto* tamo = go->AddComponent<TamoScript>();
        tamo->btn1 = GameObject::Create("btn1");
        tamo->btn2 = GameObject::Create("btn2");
        tamo->gamecenterLayer = GameObject::Create("layer");
        go->SetActive(true);
        Frame();
        return tamo;
    };
    TamoScript* tamo = make();
    EXPECT_TRUE(tamo->btn1->activeSelf());
    tamo->open();
    Frames(60);   // the host answers after 1 s
    EXPECT_FALSE(tamo->btn1->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(TamoScript::DayKey), 5);
    EXPECT_EQ(host.toasts().back(), "恭喜获得奖励");
    platform::Clock::SetNowSource([] { return platform::DateTime(2026, 4, 5, 12); });
    EXPECT_FALSE(make()->btn1->activeSelf()) << "5 April: only the day of the month counts";
    platform::Clock::SetNowSource([] { return platform::DateTime(2026, 4, 6, 12); });
    EXPECT_TRUE(make()->btn1->activeSelf());

    // The host's pages: shown in a domestic build, hidden in an EN one.
    for (ADManager::gnhw area : {ADManager::gnhw::CN, ADManager::gnhw::EN}) {
        // The reset drops the objects of the previous round, so the two buttons meet only the
        // bridge made for this area.
        Engine::Instance().Reset();
        Bridge(area);
        GameObject* more = GameObject::Create("More");
        more->AddComponent<MoreScript>();
        GameObject* policy = GameObject::Create("Policy");
        policy->AddComponent<YszcScripte>();
        Frame();
        EXPECT_EQ(more->activeSelf(), area == ADManager::gnhw::CN);
        EXPECT_EQ(policy->activeSelf(), area == ADManager::gnhw::CN);
    }
    (void)bridge;
}

} // namespace
} // namespace game
