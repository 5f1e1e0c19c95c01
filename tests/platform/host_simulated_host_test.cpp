/*
 * Exercises the simulated host as the game meets it: a call through JavaBridge is recorded, a
 * policy decides what it shows and which answers it schedules, and those answers return as
 * messages to components found by object name. Time moves only when a test runs frames. A delay
 * that has run out by the end of one frame is answered at the start of the next, so expected frame
 * numbers are one more than the frames the delay takes. Engine resets drop scheduled answers but
 * keep the recorded calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/host_names.h"
#include "platform/host/java_bridge.h"
#include "platform/host/simulated_host.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;
namespace names = platform::host_names;

namespace {

const std::string kActivity = names::MainActivityClass;

// The game side of the ad messages: notes each message with the frame it came in.
class AdListener : public Behaviour {
    COMPONENT(AdListener)
public:
    // A message as it arrived. The frame number lets a test check when an answer came, not just
    // that it came.
    struct Got {
        std::string method;
        std::string text;
        int frame;
    };
    std::vector<Got> got;

    void onVideoComplete() { Note(names::OnVideoComplete); }
    void onVideoFailed() { Note(names::OnVideoFailed); }
    void onVideoClose() { Note(names::OnVideoClose); }
    void onVideoShow() { Note(names::OnVideoShow); }
    void enterTamoGameCenterSucccess() { Note(names::EnterTamoGameCenterSucccess); }
    void onRetrurnBtnStr(std::string text) { Note(names::OnRetrurnBtnStr, text); }
    void AddGemsFreeNum(std::string text) { Note(names::AddGemsFreeNum, text); }
    void weapenOfGGHandler() { Note(names::WeapenOfGGHandler); }

    // The method names in order of arrival, so a single comparison checks both which messages came
    // and their sequence.
    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (auto& g : got) out.push_back(g.method);
        return out;
    }
    // Gives the frame of the first arrival of that method, or -1 if it never came.
    int FrameOf(const std::string& method) const {
        for (auto& g : got)
            if (g.method == method) return g.frame;
        return -1;
    }

private:
    void Note(const char* method, std::string text = "") { got.push_back({method, std::move(text), Time::frameCount}); }
};
// Messages find their handler by these strings, so they have to match the names the host sends,
// odd spellings included.
METHODS(AdListener, {"onVideoComplete", &AdListener::onVideoComplete},
        {"onVideoFailed", &AdListener::onVideoFailed}, {"onVideoClose", &AdListener::onVideoClose},
        {"onVideoShow", &AdListener::onVideoShow},
        {"enterTamoGameCenterSucccess", &AdListener::enterTamoGameCenterSucccess},
        {"onRetrurnBtnStr", &AdListener::onRetrurnBtnStr}, {"AddGemsFreeNum", &AdListener::AddGemsFreeNum},
        {"weapenOfGGHandler", &AdListener::weapenOfGGHandler});

class SimulatedHostTest : public fixtures::EngineTest {
protected:
    // The listener's object carries the name that the ad answers are addressed to. Under another
    // name, the messages would be dropped.
    void SetUp() override {
        EngineTest::SetUp();
        host.logActions = false;
        host.Install();
        ads = GameObject::Create(names::AdManagerObject)->AddComponent<AdListener>();
    }
    SimulatedHost host;
    AdListener* ads = nullptr;
};

// messages lists what is expected in order of arrival, with the outcome last. The test relies on
// that: everything before the last entry must already be there one frame earlier.
struct VideoCase {
    const char* label;
    VideoOutcome outcome;
    HostClock clock;
    float timeScale;
    std::vector<std::string> messages;
    int lastFrame;   // the frame the outcome arrives in
};

TEST_F(SimulatedHostTest, ARewardedVideoAnswersAfterItsDelay) {
    using V = std::vector<std::string>;
    // Requested before frame 1, 1 s delay, 0.25 s frames: the delay has passed at the end of
    // frame 4 (real time), so the outcome arrives at the start of frame 5.
    const VideoCase cases[] = {
        {"watched", VideoOutcome::Complete, HostClock::Real, 1.0f, V{"onVideoShow", "onVideoComplete"}, 5},
        {"failed", VideoOutcome::Fail, HostClock::Real, 1.0f, V{"onVideoFailed"}, 5},
        {"closed", VideoOutcome::Close, HostClock::Real, 1.0f, V{"onVideoShow", "onVideoClose"}, 5},
        {"paused game, real clock", VideoOutcome::Complete, HostClock::Real, 0.0f,
         V{"onVideoShow", "onVideoComplete"}, 5},
        {"half speed, game clock", VideoOutcome::Complete, HostClock::Game, 0.5f,
         V{"onVideoShow", "onVideoComplete"}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Instance().Reset();
        // The reset destroyed the previous listener along with its object, so the pointer has to
        // be renewed before it is used. The host stays installed and needs only its policy set
        // again.
        ads = GameObject::Create(names::AdManagerObject)->AddComponent<AdListener>();
        Time::timeScale = c.timeScale;
        host.SetPolicy(names::ShowVideo, HostPolicy::RewardedVideo(c.outcome, 1.0f, c.clock));

        JavaBridge::CallStatic(kActivity, names::ShowVideo);
        // A video that fails never opens, which is also why its case expects no onVideoShow.
        EXPECT_EQ(host.IsShowing("video"), c.outcome != VideoOutcome::Fail);
        // Stops one frame short of the outcome. For the half speed case each frame adds 0.25 * 0.5
        // = 0.125 s of game time, so 1 s takes 8 frames and the answer comes in frame 9.
        for (int frame = 1; frame < c.lastFrame; ++frame) Frame(0.25f);
        EXPECT_EQ(ads->got.size(), c.messages.size() - 1) << "the outcome came early";
        Frame(0.25f);
        EXPECT_EQ(ads->Methods(), c.messages);
        EXPECT_EQ(ads->FrameOf(c.messages.back()), c.lastFrame);
        if (c.messages.size() > 1) {
            EXPECT_EQ(ads->FrameOf("onVideoShow"), 1);
        }
        EXPECT_FALSE(host.IsShowing("video"));
        // Two more real seconds, twice the delay, give a repeated answer time to show up.
        Frames(8, 0.25f);
        EXPECT_EQ(ads->got.size(), c.messages.size()) << "answered twice";
    }
}

TEST_F(SimulatedHostTest, AGameClockVideoWaitsWhileTheGameIsPaused) {
    host.SetPolicy(names::ShowVideo, HostPolicy::RewardedVideo(VideoOutcome::Complete, 0.5f, HostClock::Game));
    JavaBridge::CallStatic(kActivity, names::ShowVideo);
    Time::timeScale = 0.0f;
    // Five real seconds pass, ten times the delay, but no game time does. The video was announced
    // and its outcome is still scheduled.
    Frames(20, 0.25f);
    EXPECT_EQ(ads->Methods(), std::vector<std::string>{"onVideoShow"});
    EXPECT_EQ(host.scheduledCount(), 1u);
    Time::timeScale = 1.0f;
    // Two frames make up the 0.5 s of game time, and the third delivers the outcome.
    Frames(3, 0.25f);
    EXPECT_EQ(ads->Methods(), (std::vector<std::string>{"onVideoShow", "onVideoComplete"}));
}

TEST_F(SimulatedHostTest, InterstitialsCloseByThemselvesAndBannersWhenHidden) {
    // Default policies: interstitials close after 2 real seconds.
    JavaBridge::CallStatic(kActivity, names::ShowInsert);
    EXPECT_TRUE(host.IsShowing("interstitial"));
    Frames(3, 0.5f);                                   // t = 1.5: shown again, the 2 s start over
    // Showing it again moves the closing time from 2.0 s to 1.5 + 2 = 3.5 s. The timer of the
    // first showing must be ignored when it runs out, or the ad would close early.
    JavaBridge::CallStatic(kActivity, names::ShowInsert);
    Frames(2, 0.5f);                                   // t = 2.5: the first timer must not close it
    EXPECT_TRUE(host.IsShowing("interstitial"));
    Frames(2, 0.5f);                                   // t = 3.5
    EXPECT_FALSE(host.IsShowing("interstitial"));
    EXPECT_EQ(host.ShowCount("interstitial"), 2);

    JavaBridge::CallStatic(kActivity, names::ShowBanner);
    // Fifty seconds, far beyond the interstitial's two, show that a banner has no closing time of
    // its own.
    Frames(100, 0.5f);
    EXPECT_TRUE(host.IsShowing("banner"));
    JavaBridge::CallStatic(kActivity, names::HideBanner);
    EXPECT_FALSE(host.IsShowing("banner"));
    EXPECT_TRUE(ads->got.empty());   // these ads send no messages
}

TEST_F(SimulatedHostTest, ANativeAdIsAnsweredWithItsReply) {
    JavaBridge::CallStatic(kActivity, names::ShowNative, 0, 120, 1);
    EXPECT_TRUE(host.IsShowing("native"));
    // The delay is used up exactly at the end of the second frame, so the reply is still on its
    // way and arrives with the third.
    Frames(2, 0.25f);   // the reply is due at 0.5 s
    EXPECT_TRUE(ads->got.empty());
    Frame(0.25f);
    ASSERT_EQ(ads->got.size(), 1u);
    EXPECT_EQ(ads->got[0].method, "onRetrurnBtnStr");
    EXPECT_EQ(ads->got[0].text, SimulatedHost::DefaultNativeReply());
    EXPECT_EQ(host.LastCall(names::ShowNative)->Text(), "com.game.common.VelmoMainActivity.showNative(0, 120, 1)");
    JavaBridge::CallStatic(kActivity, names::HideNative);
    EXPECT_FALSE(host.IsShowing("native"));
}

TEST_F(SimulatedHostTest, ToastsPagesAndTheGameCentreAreRecorded) {
    // Set-up switched this off; it is needed here because the test looks for the toast in the log.
    host.logActions = true;
    JavaBridge::CallStatic(kActivity, names::AndroidToast, "成功获得奖励");
    JavaBridge::CallStatic(kActivity, names::More);
    JavaBridge::CallStatic(kActivity, names::Yszc);
    JavaBridge::CallStatic(kActivity, names::EnterTamoGameCenter);
    EXPECT_EQ(host.toasts(), std::vector<std::string>{"成功获得奖励"});
    EXPECT_EQ(host.pages(), (std::vector<std::string>{"more", "yszc"}));
    EXPECT_TRUE(log.Contains(LogType::Log, "[host] toast: 成功获得奖励"));
    // Four frames of 0.25 s cover the second, and the fifth brings the message.
    Frames(5, 0.25f);   // the game centre answers after 1 s
    EXPECT_EQ(ads->FrameOf("enterTamoGameCenterSucccess"), 5);
    // All four calls are recorded, whether they showed a toast, opened a page or scheduled an
    // answer.
    EXPECT_EQ(host.calls().size(), 4u);
}

TEST_F(SimulatedHostTest, RepliesAndSentMessagesReachOtherObjects) {
    auto* money = GameObject::Create("FreeMoneyManager")->AddComponent<AdListener>();
    auto* shop = GameObject::Create("ShopManager")->AddComponent<AdListener>();
    HostPolicy gems = HostPolicy::Reply(names::AddGemsFreeNum, "25", 0.5f);
    // Sends the reply to another object than the ad listener; the last check confirms that the ad
    // listener gets nothing.
    gems.replies[0].objectName = "FreeMoneyManager";
    host.SetPolicy("askGems", gems);
    JavaBridge::CallStatic(kActivity, "askGems");
    // Sent without a delay, so it arrives in the first frame. The gems reply uses up its 0.5 s
    // during that frame and follows in the second.
    host.Send("ShopManager", names::WeapenOfGGHandler);

    Frame(0.5f);
    EXPECT_EQ(shop->Methods(), std::vector<std::string>{"weapenOfGGHandler"});
    EXPECT_TRUE(money->got.empty());
    Frame(0.5f);
    ASSERT_EQ(money->got.size(), 1u);
    EXPECT_EQ(money->got[0].text, "25");
    EXPECT_TRUE(ads->got.empty());
}

TEST_F(SimulatedHostTest, WithoutPoliciesCallsAreOnlyRecordedAndResetDropsAnswers) {
    JavaBridge::CallStatic(kActivity, names::ShowVideo);   // default: watched after 3 s
    EXPECT_EQ(host.scheduledCount(), 1u);
    // Drops the pending outcome and the showing state together; otherwise the old video could
    // answer into the new scene.
    Engine::Instance().Reset();
    EXPECT_EQ(host.scheduledCount(), 0u);
    EXPECT_FALSE(host.IsShowing("video"));
    EXPECT_EQ(host.CallCount(names::ShowVideo), 1);   // records stay

    ads = GameObject::Create(names::AdManagerObject)->AddComponent<AdListener>();
    // With no policies, a call leaves its record and nothing else: no answer, and not even an
    // entry in the toast list.
    host.ClearPolicies();
    JavaBridge::CallStatic(kActivity, names::ShowVideo);
    JavaBridge::CallStatic(kActivity, names::AndroidToast, "x");
    // Ten seconds, well past the three that the default video policy would have needed to answer.
    Frames(20, 0.5f);
    EXPECT_TRUE(ads->got.empty());
    EXPECT_TRUE(host.toasts().empty());
    // One call from before the reset and one from after it.
    EXPECT_EQ(host.CallCount(names::ShowVideo), 2);
}

} // namespace
