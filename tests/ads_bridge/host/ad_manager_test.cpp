/*
 * Exercises the bridge between game code and the host app: callers hand it callbacks, it forwards
 * the request, and a later host message or a timer settles which callback runs. The tests set the
 * host's policy or mode first, make the request, let frames pass for the answer to arrive, then
 * check the callbacks, the host's call counts and the log. The rule behind most of them is that a
 * waiting callback is used up by its first answer, so repeated, late or unasked messages change
 * nothing but the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads_bridge/host/ad_manager.h"
#include "platform/host/host.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

namespace names = platform::host_names;

class ADManagerTest : public fixtures::EngineTest {
protected:
    ADManagerTest() { host.Install(); }

    // The bridge as a scene holds it; the host answers `mode` to the mode query.
    ADManager* Bridge(int mode = 3, ADManager::gnhw area = ADManager::gnhw::EN) {
        // The mode has to be set before the object is activated below, because the bridge asks for
        // it while waking.
        host.set_adMode(mode);
        GameObject* go = GameObject::Create("ADManager");
        // Held inactive until Locale_area is set; the area decides whether the host's mode is used
        // at all.
        go->SetActive(false);
        auto* bridge = go->AddComponent<ADManager>();
        bridge->Locale_area = area;
        go->SetActive(true);
        Frame();
        return bridge;
    }
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

    platform::SimulatedHost host;
};

TEST_F(ADManagerTest, EachVideoOutcomeAnswersOnceAndALateOrRepeatedCompletionPaysNothing) {
    using platform::HostPolicy;
    using platform::VideoOutcome;
    struct Case {
        const char* what;
        VideoOutcome outcome;
        int paid, refused;
        const char* toast;
    } cases[] = {
        {"watched", VideoOutcome::Complete, 1, 0, "Reward for success"},
        {"failed", VideoOutcome::Fail, 0, 1, "No advertising for the time being"},
        {"closed early", VideoOutcome::Close, 0, 1, "No reward for not watching full video"},
    };
    ADManager* bridge = Bridge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outcome comes 1 s after the request, so the 1.2 s waited below covers it with ten
        // frames to spare.
        host.SetPolicy(names::ShowVideo, HostPolicy::RewardedVideo(c.outcome, 1.0f));
        host.ClearRecords();
        int paid = 0, refused = 0;
        bridge->showVideo([&] { ++paid; }, [&] { ++refused; });
        // Checked before a frame runs: the request is still open and neither callback has been
        // called.
        EXPECT_TRUE(bridge->VideoPending());
        Seconds(1.2f);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(refused, c.refused);
        EXPECT_FALSE(bridge->VideoPending()) << "both callbacks go at the first outcome";
        ASSERT_FALSE(host.toasts().empty());
        EXPECT_EQ(host.toasts().back(), c.toast);
        // The host says it again, or late: nobody waits for it any more.
        host.SendToReceiver(names::OnVideoComplete);
        host.SendToReceiver(names::OnVideoFailed);
        host.SendToReceiver(names::OnVideoClose);
        // Gives the three messages time to be delivered; without these frames the checks below
        // could pass before the bridge had heard anything.
        Frames(2);
        // In the watched case this stays at 1 although the host has now reported completion twice.
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(refused, c.refused);
        EXPECT_TRUE(log.Contains(LogType::Warning, "ADManager: onVideoComplete without a video waiting for it; nothing is paid"));
    }
}

TEST_F(ADManagerTest, ANewerVideoRequestAnswersTheOneItReplacesWithFalse) {
    ADManager* bridge = Bridge();
    std::vector<std::string> heard;
    bridge->showVideo([&] { heard.push_back("first paid"); }, [&] { heard.push_back("first refused"); });
    // The bridge holds one video request at a time. Taking this one refuses the first straight
    // away, which is why "first refused" comes before "second paid" in the list.
    bridge->showVideo([&] { heard.push_back("second paid"); }, [&] { heard.push_back("second refused"); });
    Seconds(3.5f);   // the host's videos finish after 3 s: the first answer pays the newest
    EXPECT_EQ(heard, (std::vector<std::string>{"first refused", "second paid"}));
}

TEST_F(ADManagerTest, WithAdsOffAVideoCountsAsWatchedAtOnceAndNothingReachesTheHost) {
    ADManager* bridge = Bridge(0, ADManager::gnhw::CN);
    // Everything below depends on mode 0, so the test stops here if the bridge took another.
    ASSERT_EQ(bridge->ggtype, 0);
    int paid = 0;
    // A caller may leave out the refusal callback. The reward is paid inside the call, as no frame
    // runs before the check.
    bridge->showVideo([&] { ++paid; }, nullptr);
    EXPECT_EQ(paid, 1);
    bridge->showInsert();
    bridge->showBanner();
    // Starts with a value, so that an empty reply proves the receiver was called with nothing
    // rather than not called.
    std::optional<std::string> reply = "unset";
    bridge->showNativeImage([&](const std::optional<std::string>& r) { reply = r; });
    EXPECT_FALSE(reply.has_value()) << "the receiver hears of no ad at once";
    // Counts can't be negative, so a sum of 0 means that none of the four requests went out.
    EXPECT_EQ(host.CallCount(names::ShowVideo) + host.CallCount(names::ShowInsert) + host.CallCount(names::ShowBanner) +
                  host.CallCount(names::ShowNativeImageSelf),
              0);
    EXPECT_EQ(host.toasts(), std::vector<std::string>{"成功获得奖励"}) << "a domestic build's toast";
    EXPECT_TRUE(log.Contains("==ggtype == 0=="));
}

TEST_F(ADManagerTest, TheModeComesFromTheHostExceptInEnBuildsAndAFailingQueryKeepsIt) {
    // The host's answer of 1 differs from both built-in results, 3 for EN and 0 for CN without a
    // query, so the expected number shows where the mode came from.
    struct Case {
        const char* what;
        ADManager::gnhw area;
        bool hostHasQuery;
        int expected;
    } cases[] = {
        {"EN build, host says 1", ADManager::gnhw::EN, true, 3},
        {"CN build, host says 1", ADManager::gnhw::CN, true, 1},
        {"EN build, no query", ADManager::gnhw::EN, false, 3},
        {"CN build, no query", ADManager::gnhw::CN, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Instance().Reset();
        host.SetActivityInt(names::GetGGtype, 1);
        if (!c.hostHasQuery) host.RemoveActivityMethod(names::GetGGtype);
        GameObject* go = GameObject::Create("ADManager");
        go->SetActive(false);
        auto* bridge = go->AddComponent<ADManager>();
        bridge->Locale_area = c.area;
        go->SetActive(true);
        // No frame has run since the activation: the mode must be known as soon as the bridge is
        // awake.
        EXPECT_EQ(bridge->ggtype, c.expected);
        EXPECT_EQ(bridge->isGuoNei, c.area != ADManager::gnhw::EN);
        // The EN row without a query expects this line too, so an EN build does ask the host and
        // then keeps 3 whatever comes back.
        EXPECT_EQ(log.ContainsSubstring("ADManager: the ad mode query failed"), !c.hostHasQuery);
        // Otherwise the failure logged in one round would satisfy the check in the next.
        log.Clear();
    }
}

TEST_F(ADManagerTest, InterstitialsKeepTheirGapAndAnEnBuildShowsOneEveryMinuteByItself) {
    ADManager* bridge = Bridge(3);
    // The gap in seconds, on which the waits below are built.
    ASSERT_EQ(bridge->insertTimeLimit, 1);
    bridge->showInsert();
    Seconds(0.5f);
    bridge->showInsert();
    EXPECT_EQ(host.CallCount(names::ShowInsert), 1) << "0.5 s after the first: held back";
    EXPECT_TRUE(log.ContainsSubstring("==插屏间隔未到=="));
    // 25 frames and now 26 make 1.02 s, one frame past the gap. The refused request must not
    // restart the gap: counted from that one, only 0.52 s have passed and this call would be held
    // back too.
    Seconds(0.52f);
    bridge->showInsert();
    EXPECT_EQ(host.CallCount(names::ShowInsert), 2) << "1 s after the first";

    host.ClearRecords();
    // Starts the automatic minute afresh, as the 1.02 s above have already been counted. The next
    // checks then fall at 59.9 s and 60.1 s.
    bridge->insertcount = 0.0f;
    Seconds(59.9f);
    EXPECT_EQ(host.CallCount(names::ShowInsert), 0);
    Seconds(0.2f);
    EXPECT_EQ(host.CallCount(names::ShowInsert), 1) << "no caller: the minute's own interstitial";
}

TEST_F(ADManagerTest, ANativeRequestWithinFiveSecondsIsDroppedAndItsReceiverNeverHears) {
    ADManager* bridge = Bridge(3);
    std::vector<std::string> first, second;
    bridge->showNativeImage([&](const std::optional<std::string>& r) { first.push_back(r.value_or("none")); });
    Seconds(2.0f);
    bridge->showNativeImage([&](const std::optional<std::string>& r) { second.push_back(r.value_or("none")); });
    // By now 6 s have passed since the first request. The second stays unanswered even so, which
    // shows it was dropped and not kept until the gap was over.
    Seconds(4.0f);
    EXPECT_EQ(first, std::vector<std::string>{platform::SimulatedHost::DefaultNativeReply()});
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(host.CallCount(names::ShowNativeImageSelf), 1);
    EXPECT_TRUE(log.ContainsSubstring("======iconFlshTime:"));
    // A reply nobody asked for is refused.
    host.SendToReceiver(names::OnRetrurnBtnStr, "clickBnText,Go");
    Frames(2);
    // The first receiver was used up by its own reply, so the stray one can't reach it.
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "ADManager: a native-ad reply without a request waiting for it; ignored"));
}

TEST_F(ADManagerTest, DelayedActionsRunByTheirKeysAndADuplicateKeepsTheFirstDeadline) {
    ADManager* bridge = Bridge(3);
    std::vector<std::string> ran;
    EXPECT_TRUE(bridge->setTimeOut("a", [&] { ran.push_back("a"); }, 0.1f));
    EXPECT_TRUE(bridge->setTimeOut("b", [&] { ran.push_back("b"); }, 0.1f));
    // If this shorter delay replaced the first, "a again" would run after one frame; the list is
    // still empty after four.
    EXPECT_FALSE(bridge->setTimeOut("a", [&] { ran.push_back("a again"); }, 0.02f));
    EXPECT_TRUE(log.Contains(LogType::Error, "ADManager: the delayed action 'a' is already pending; the first deadline stands"));
    // An action that adds another runs it no earlier than the next frame.
    EXPECT_TRUE(bridge->setTimeOut("c", [&] {
        ran.push_back("c");
        // Added while the due actions are being run, with no delay. It must not join the same
        // pass, or an action that keeps adding itself would never let the frame end.
        bridge->setTimeOut("d", [&] { ran.push_back("d"); }, 0.0f);
    }, 0.1f));
    // 4 frames are 0.08 s, short of the 0.1 s deadlines.
    Frames(4);
    EXPECT_TRUE(ran.empty());
    Frame();   // 0.1 s: all three fall due in the same frame
    // The exact list also shows that "d" did not run in this frame and that the duplicate "a" left
    // nothing behind.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    Frame();
    EXPECT_EQ(ran.back(), "d");
    // A key is given up once its action has run.
    EXPECT_FALSE(bridge->HasTimeOut("a"));
}

TEST_F(ADManagerTest, HostMessagesReachOnlyTheBridgesRegisteredMethods) {
    ADManager* bridge = Bridge(3);
    int centre = 0, exits = 0;
    bridge->reigstExitCb([&] { ++exits; });
    bridge->enterTamoGameCenter([&] { ++centre; });
    Seconds(1.1f);
    EXPECT_EQ(centre, 1);
    // Two kinds of refusal: a registered method with no request waiting gives a warning from the
    // bridge, while Update and showVideo exist in C++ but aren't open to the host, so the message
    // is dropped with an error. An unknown object is a warning as well.
    struct Case {
        const char* object;
        const char* method;
        LogType type;
        const char* line;
    } cases[] = {
        {"ADManager", "enterTamoGameCenterSucccess", LogType::Warning,
         "ADManager: enterTamoGameCenterSucccess without a request waiting for it"},
        {"ADManager", "Update", LogType::Error, "HostMessages: object 'ADManager' has no method Update; message dropped"},
        {"ADManager", "showVideo", LogType::Error, "HostMessages: object 'ADManager' has no method showVideo; message dropped"},
        {"Nobody", "onVideoComplete", LogType::Warning, "HostMessages: no object 'Nobody' for onVideoComplete; message dropped"},
        {"ADManager", "onVideoShow", LogType::Warning, "ADManager: onVideoShow without a video waiting for it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        host.Send(c.object, c.method, "x");
        Frames(2);
        EXPECT_TRUE(log.Contains(c.type, c.line));
    }
    // The repeated success message found no callback, and the message naming showVideo started no
    // video.
    EXPECT_EQ(centre, 1);
    EXPECT_EQ(host.CallCount(names::ShowVideo), 0);
    host.SendToReceiver(names::VelmoExitGame);
    Frames(2);
    EXPECT_EQ(exits, 1);
}

TEST_F(ADManagerTest, ASecondBridgeRemovesItsOwnObject) {
    ADManager* first = Bridge(3);
    GameObject* again = GameObject::Create("ADManager");
    // The object is already active, so the component wakes at once and finds the first bridge in
    // place.
    again->AddComponent<ADManager>();
    // Lets the removal take effect before the bridges are counted.
    Frame();
    EXPECT_EQ(ADManager::instance(), first);
    EXPECT_EQ(FindObjectsOfType<ADManager>().size(), 1u);
}

TEST_F(ADManagerTest, AHostThatCannotPlayAVideoAnswersTheCallerWithFalse) {
    ADManager* bridge = Bridge(3);
    host.SetPolicy(names::ShowVideo, platform::HostPolicy::Missing());
    int paid = 0, refused = 0;
    bridge->showVideo([&] { ++paid; }, [&] { ++refused; });
    // The refusal comes inside the call, with no frame in between, so a caller isn't left waiting
    // for a message the host will never send.
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(bridge->VideoPending());
    EXPECT_TRUE(log.ContainsSubstring("ADManager: showVideo failed"));
}

} // namespace
} // namespace game
