/*
 * Tests the helps a player earns by watching a video: healing, stamina, money and quest time. An
 * offer opens the yes/no dialog; a yes asks the host for a video, the host's messages come back
 * through the ad manager, and a completed video pays the help and calls the offer's callback with
 * true. A refusal or a failed video calls it with false. The tests drive this path in simulated
 * time and read the paid count, the callback's answers and the hero's values. The cooldown is
 * shared by successive offers, so tests that make several set its length first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/rewards/helpful_ads.h"
#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "platform/host/host.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/quests/qwest_timer_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/menus/universal_yes_no_panel.h"

namespace game {
namespace {

namespace names = platform::host_names;
using platform::HostPolicy;
using platform::VideoOutcome;

// The game scene as `city` plays it, on the simulated host the demo uses.
class RewardedHelps : public fixtures::GameSceneTest {
protected:
    RewardedHelps() { host.Install(); }

    Player* Hero() { return PlayerManager::Instance()->Player.get(); }
    HelpfullAdsManager* Helps() { return HelpfullAdsManager::Instance(); }
    UniversalYesNoPanel* Dialog() { return UniversalYesNoPanel::Instance(); }
    // Turns seconds into frames of 0.02 s. The added 0.5 rounds to the nearest count, since a
    // float quotient may fall just under a whole number: 3.2 s gives about 160.5, cut to 160
    // frames.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
    // Sets health to a share of the maximum and leaves the maximum alone, so 0.3 means 30%
    // whatever the hero's maximum is.
    void Hurt(float share) {
        Player* hero = Hero();
        hero->Health.Setup(share * hero->Health.Max, hero->Health.Max);
    }

    platform::SimulatedHost host;
};

TEST_F(RewardedHelps, AHurtHeroAsksForTheHealingHelpWatchesTheVideoAndIsHealedOnce) {
    ASSERT_FALSE(GameObject::Find("UI/Canvas/HealHelp")) << "hidden while the hero is well";
    Hurt(0.3f);
    // The help button is shown by the running game, not by Hurt itself, so a couple of frames pass
    // before it is looked up.
    Frames(2);
    ASSERT_TRUE(GameObject::Find("UI/Canvas/HealHelp"));
    Tap("UI/Canvas/HealHelp");
    ASSERT_TRUE(Dialog()->IsShown());
    EXPECT_EQ(Time::timeScale, 0.0f) << "the offer pauses the game";
    EXPECT_EQ(Dialog()->MessageText->text, "Watch a video to heal 25% of your health?");
    Tap("UI/Canvas/YesNoPanel/Content/Yes");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(host.CallCount(names::ShowVideo), 1);
    // Read after the dialog closes, just before the video's time runs. The hero regenerates during
    // those 3.2 s, which is why the check below allows a difference of 5.
    const float before = Hero()->Health.Current;
    Seconds(3.2f);   // the host's video ends after 3 s
    EXPECT_EQ(Helps()->PaidCount(), 1);
    EXPECT_NEAR(Hero()->Health.Current, before + 0.25f * Hero()->Health.Max, 5.0f);
    EXPECT_TRUE(log.Contains("HUD: +25% HP"));
    const float healed = Hero()->Health.Current;
    for (int i = 0; i < 2; ++i) host.SendToReceiver(names::OnVideoComplete);
    Seconds(0.5f);
    EXPECT_EQ(Helps()->PaidCount(), 1) << "a repeated completion pays nothing";
    EXPECT_LT(Hero()->Health.Current - healed, 2.0f) << "only the regeneration";
}

// Hostile and odd host messages around one offer: each help is given at most once, and only
// after a watched video.
TEST_F(RewardedHelps, HostileHostMessagesNeverPayMoreThanOnceNorWithoutAWatchedVideo) {
    // One offer and the host's behaviour around it. `paid` is the number of helps this case may
    // add, and `answers` is the full list the callback must hear, so a second answer fails the
    // case as surely as a wrong one.
    struct Case {
        const char* what;
        VideoOutcome outcome;
        bool accept;
        std::function<void(platform::SimulatedHost&)> meanwhile;   // while the video plays
        std::function<void(platform::SimulatedHost&)> after;       // after its outcome
        int paid;
        std::vector<bool> answers;
    };
    // The returned function captures by value, so it keeps its own copy of the text and can be
    // called long after this helper has returned.
    auto send = [](const char* object, const char* method, std::string text = "") {
        return [=](platform::SimulatedHost& h) { h.Send(object, method, text); };
    };
    // Two completions in a row: the first could be mistaken for a late but genuine one, the second
    // checks that nothing is paid for repeats either.
    auto repeat = [](platform::SimulatedHost& h) {
        h.SendToReceiver(names::OnVideoComplete);
        h.SendToReceiver(names::OnVideoComplete);
    };
    const Case cases[] = {
        {"declined", VideoOutcome::Complete, false, nullptr, repeat, 0, {false}},
        {"the video fails", VideoOutcome::Fail, true, nullptr, repeat, 0, {false}},
        {"the video is closed early", VideoOutcome::Close, true, nullptr, repeat, 0, {false}},
        {"watched, then completed twice more", VideoOutcome::Complete, true, nullptr, repeat, 1, {true}},
        {"completions to a wrong object and a wrong method meanwhile", VideoOutcome::Complete, true,
         [&](platform::SimulatedHost& h) {
             // The first message has the right method but an unknown object; the next two reach
             // the right object with methods it must not act on. The one payment expected here
             // comes from the video itself.
             send("ADManagerX", names::OnVideoComplete)(h);
             send(names::AdManagerObject, "onVideoCompleted")(h);
             send(names::AdManagerObject, "HelpAccepted")(h);
         },
         nullptr, 1, {true}},
        {"a failure and a close after the watched video", VideoOutcome::Complete, true, nullptr,
         [&](platform::SimulatedHost& h) {
             // Once the help is paid, a late failure or close must neither take it back nor send
             // the callback a second answer of false.
             send(names::AdManagerObject, names::OnVideoFailed)(h);
             send(names::AdManagerObject, names::OnVideoClose)(h);
             repeat(h);
         },
         1, {true}},
        {"a completion with a huge text", VideoOutcome::Fail, true,
         send(names::AdManagerObject, names::OnVideoShow, std::string(1 << 20, 'x')), repeat, 0, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a cooldown the answer to one case cannot cause the next case's offer to be
        // refused at once.
        Helps()->HelpTimerLength = 0.0f;
        // The video lasts 2 s. The first check comes about 1 s after the answer, while it still
        // plays, and the next after 1.5 s more, when it has ended.
        host.SetPolicy(names::ShowVideo, HostPolicy::RewardedVideo(c.outcome, 2.0f));
        Hurt(0.3f);
        // The count runs on through all cases, so each case compares with its value at the start.
        const int paid = Helps()->PaidCount();
        std::vector<bool> answers;
        // A stray completion before anything was asked pays nothing either.
        host.SendToReceiver(names::OnVideoComplete);
        Frames(2);
        Helps()->OfferAssistance(HelpfullAdsType::Heal, [&](bool ok) { answers.push_back(ok); }, true);
        ASSERT_TRUE(Dialog()->IsShown());
        if (c.accept)
            Dialog()->YesClick();
        else
            Dialog()->NoClick();
        Frames(2);
        if (c.meanwhile) c.meanwhile(host);
        Seconds(1.0f);
        EXPECT_EQ(Helps()->PaidCount(), paid) << "nothing before the video ends";
        Seconds(1.5f);
        if (c.after) c.after(host);
        Seconds(0.5f);
        EXPECT_EQ(Helps()->PaidCount() - paid, c.paid);
        EXPECT_EQ(answers, c.answers);
        // A pending offer left behind could be paid by the stray completion that opens the next
        // case.
        EXPECT_FALSE(Helps()->OfferPending());
    }
}

TEST_F(RewardedHelps, EachKindGivesItsHelp) {
    struct Case {
        HelpfullAdsType kind;
        std::function<void()> before;
        std::function<void()> check;
    };
    // Declared outside the table because its lambdas capture by reference: `before` stores the
    // starting money and `check` reads it after the video.
    Player* hero = Hero();
    int money = 0;
    const Case cases[] = {
        {HelpfullAdsType::Heal, [&] { hero->Health.Setup(-5.0f, hero->Health.Max); },
         [&] { EXPECT_NEAR(hero->Health.Current, 1.0f + 0.25f * hero->Health.Max, 1.0f) << "a dead hero gets 1 first"; }},
        // (Above one jump's cost: lower, the hero's own stamina offer would replace this one.)
        {HelpfullAdsType::Stamina, [&] { hero->stats.stamina.Setup(0.3f * hero->stats.stamina.Max, hero->stats.stamina.Max); },
         [&] {
             // half the maximum back, and a few seconds of regeneration
             EXPECT_GE(hero->stats.stamina.Current, 0.8f * hero->stats.stamina.Max - 0.5f);
             // The hero starts at 0.3 of the maximum and gets 0.5 back, so 0.8 is the base; the
             // margin of 15 above it is for regeneration while the video plays.
             EXPECT_LE(hero->stats.stamina.Current, 0.8f * hero->stats.stamina.Max + 15.0f);
         }},
        {HelpfullAdsType::Money, [&] { money = PlayerInfoManager::Money(); },
         [&] {
             EXPECT_EQ(PlayerInfoManager::Money(), money + 300);
             EXPECT_TRUE(log.ContainsSubstring("300"));
         }},
        {HelpfullAdsType::Time, nullptr, [&] { EXPECT_TRUE(log.ContainsSubstring("TimeAds: no quest countdown runs")); }},
        {HelpfullAdsType::Time,
         [&] {
             // With a countdown of 40 s and 4 s left, the help adds 40 / 4 = 10 s. The video uses
             // up 3.2 s, so about 4 + 10 - 3.2 = 10.8 s remain.
             QwestTimerManager* timer = QwestTimerManager::TryInstance();
             ASSERT_NE(timer, nullptr);
             timer->StartCountdown(40.0f, nullptr);
             timer->currentTimerValue = 4.0f;
         },
         [&] {
             // a quarter of the 40 s back, less the 3.2 s the video took
             EXPECT_NEAR(QwestTimerManager::TryInstance()->currentTimerValue, 4.0f + 10.0f - 3.2f, 0.2f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HelpfullAdsManager::TypeName(c.kind));
        Helps()->HelpTimerLength = 0.0f;
        if (c.before) c.before();
        bool answer = false;
        Helps()->OfferAssistance(c.kind, [&](bool ok) { answer = ok; }, false);
        Dialog()->YesClick();
        Seconds(3.2f);
        EXPECT_TRUE(answer);
        c.check();
    }
}

TEST_F(RewardedHelps, DecliningStartsTheCooldownAndAnOfferDuringItIsRefusedAtOnce) {
    Helps()->HelpTimerLength = 10.0f;
    // Lets a full cooldown of 10 s pass, with half a second to spare, so that the first offer is
    // not refused before its dialog opens.
    Seconds(10.5f);
    std::vector<bool> answers;
    Helps()->OfferAssistance(HelpfullAdsType::Heal, [&](bool ok) { answers.push_back(ok); }, false);
    Dialog()->NoClick();
    Helps()->OfferAssistance(HelpfullAdsType::Heal, [&](bool ok) { answers.push_back(ok); }, false);
    // The first false comes from the No button, the second from the cooldown, without a dialog and
    // before any frame has run.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(Dialog()->IsShown());
    Seconds(10.5f);
    EXPECT_TRUE(Helps()->IsReady());
    // Two offers in a row: the first hears false, the dialog's answer is the second's.
    std::vector<std::string> heard;
    Helps()->OfferAssistance(HelpfullAdsType::Heal, [&](bool ok) { heard.push_back(ok ? "heal yes" : "heal no"); }, false);
    // The second offer takes over the dialog while the first is unanswered. The first callback
    // must still be told false, or its caller would wait for an answer that never comes.
    Helps()->OfferAssistance(HelpfullAdsType::Money, [&](bool ok) { heard.push_back(ok ? "money yes" : "money no"); }, false);
    Dialog()->YesClick();
    Seconds(3.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"heal no", "money yes"}));
}

TEST_F(RewardedHelps, AManagerWithoutTheKindAskedForFailsWithItsText) {
    GameObject* go = GameObject::Create("OtherHelps");
    go->SetActive(false);
    // The healing help is placed under the inactive object first, so when the manager wakes,
    // healing is the one kind among its children and a request for money finds nothing.
    GameObject::Create("Healing", go->transform())->AddComponent<HealingAds>();
    auto* other = go->AddComponent<HelpfullAdsManager>();
    go->SetActive(true);
    try {
        other->OfferAssistance(HelpfullAdsType::Money, nullptr, false);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "HelpfullAds for Money type not found!");
    }
    EXPECT_FALSE(Dialog()->IsShown());
}

TEST_F(RewardedHelps, WithAdsOffAnAcceptedHelpIsGivenAtOnceWithoutAVideo) {
    // A ggtype of 0 switches the ads off. The help is then paid within two frames, far sooner than
    // the host's 3 s video could end, and the host gets no request.
    ADManager::instance()->ggtype = 0;
    Hurt(0.3f);
    bool answer = false;
    Helps()->OfferAssistance(HelpfullAdsType::Heal, [&](bool ok) { answer = ok; }, false);
    Dialog()->YesClick();
    Frames(2);
    EXPECT_TRUE(answer);
    EXPECT_EQ(Helps()->PaidCount(), 1);
    EXPECT_EQ(host.CallCount(names::ShowVideo), 0);
}

} // namespace
} // namespace game
