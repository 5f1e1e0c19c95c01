// Throttled updates, the one-frame counter and the main-thread queue.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "core/updates/main_thread_executer.h"
#include "core/benchmark/one_frame_fixed_update.h"
#include "core/updates/slow_update_proc.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

// The calls (1-based) on which a throttled update of this period fires at 0.02 s steps.
std::vector<int> FiringCalls(float period, int calls, SlowUpdateProc* existing = nullptr) {
    std::vector<int> fired;
    // Captured by reference and declared outside the loop, so the callback records the number of
    // the call in progress.
    int call = 0;
    SlowUpdateProc local([&] { fired.push_back(call); }, period);
    SlowUpdateProc& proc = existing ? *existing : local;
    if (existing) proc.slowUpdate = [&] { fired.push_back(call); };
    // The step length is global state, so it is put back for whoever runs next.
    const float saved = Time::deltaTime;
    Time::deltaTime = 0.02f;
    for (call = 1; call <= calls; ++call) proc.ProceedOnFixedUpdate();
    Time::deltaTime = saved;
    return fired;
}

// Drives a throttled update from the engine's fixed step.
class Ticker : public Behaviour {
    COMPONENT(Ticker)
public:
    // The lambda is only stored here. It touches the counter when a fixed step runs, by which time
    // the later member has been initialised.
    SlowUpdateProc proc{[this] { ++fired; }, 0.6f};
    int fired = 0;
    void FixedUpdate() override { proc.ProceedOnFixedUpdate(); }
};

class ThrottledUpdates : public fixtures::EngineTest {};

} // namespace

// The first call fires at once. A period of 0.6 is nominally 30 steps of 0.02, yet the first gap
// is 31 calls (1 to 32) and the later ones are 30 (62, 92), because of how the countdown rounds in
// floats. Periods of one step or zero fire on every call. Changing the arithmetic to double could
// move these numbers.
TEST(SlowUpdateProcTest, FiresOnTheCallsThatSinglePrecisionGives) {
    struct Case {
        float period;
        int calls;
        std::vector<int> fired;
    };
    const std::vector<Case> cases = {
        {0.6f, 100, {1, 32, 62, 92}},
        {1.0f, 160, {1, 52, 102, 152}},
        {0.02f, 5, {1, 2, 3, 4, 5}},
        {0.0f, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(FiringCalls(c.period, c.calls), c.fired) << c.period;
}

TEST(SlowUpdateProcTest, APeriodChangedInsideTheCallbackCountsAtOnce) {
    std::vector<int> fired;
    int call = 0;
    SlowUpdateProc proc;
    proc.set_UpdateTime(1.0f);
    proc.slowUpdate = [&] {
        fired.push_back(call);
        // The first firing is on call 1. If the new period waited for the next round, the second
        // firing would come at call 52, past the 30 calls made here.
        proc.set_UpdateTime(0.1f);
    };
    Time::deltaTime = 0.02f;
    for (call = 1; call <= 30; ++call) proc.ProceedOnFixedUpdate();
    Time::deltaTime = 0.0f;
    // From the first firing on it runs as one created with the new period.
    EXPECT_EQ(fired, FiringCalls(0.1f, 30));
    EXPECT_EQ(proc.UpdateTime(), 0.1f);
}

TEST(SlowUpdateProcTest, DeltaTimeIsTheTimeSinceThePreviousFiring) {
    std::vector<float> deltas;
    SlowUpdateProc proc;
    proc.updateTime = 0.6f;
    proc.slowUpdate = [&] { deltas.push_back(proc.DeltaTime()); };
    Time::deltaTime = 0.02f;
    // 62 calls cover the firings on calls 1, 32 and 62, hence three deltas. The first has no
    // earlier firing to measure from and reports the full period.
    for (int call = 1; call <= 62; ++call) proc.ProceedOnFixedUpdate();
    Time::deltaTime = 0.0f;
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_EQ(deltas[0], 0.6f);
    // 31 steps, then 30 steps plus the 0.02 s by which the countdown went below 0.
    EXPECT_NEAR(deltas[1], 0.62f, 1e-5f);
    EXPECT_NEAR(deltas[2], 0.62f, 1e-5f);
}

TEST(SlowUpdateProcTest, AFailingCallbackRunsAgainAndNaNNeverFires) {
    int calls = 0;
    SlowUpdateProc failing([&] {
        ++calls;
        throw Failure("boom");
    }, 1.0f);
    Time::deltaTime = 0.02f;
    EXPECT_THROW(failing.ProceedOnFixedUpdate(), Failure);
    // The exception passes through to the caller and the countdown stays at 0, so the very next
    // call fires again instead of waiting a whole period.
    EXPECT_THROW(failing.ProceedOnFixedUpdate(), Failure);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(failing.updateCurrentTime, 0.0f);

    int nanCalls = 0;
    SlowUpdateProc nan([&] { ++nanCalls; }, 1.0f);
    // Comparisons with NaN are false and subtracting a step leaves NaN, so the countdown can never
    // be seen to run out.
    nan.updateCurrentTime = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 10; ++i) nan.ProceedOnFixedUpdate();
    Time::deltaTime = 0.0f;
    EXPECT_EQ(nanCalls, 0);
}

TEST_F(ThrottledUpdates, AnOwnersFixedStepDrivesItAndAnInactiveOwnerStandsStill) {
    auto* ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
    // Three firings match the calls 1, 32 and 62 of a 0.6 period, with one fixed step per frame.
    Frames(62);
    EXPECT_EQ(ticker->fired, 3);
    ticker->gameObject()->SetActive(false);
    Frames(100);
    EXPECT_EQ(ticker->fired, 3);
}

// The first ask in a new frame answers false and sets the count to 1; each further
// IsSameFrameCountFrame in that frame adds one, so three asks give 3. IsSameFrame leaves the count
// alone within a frame, but in a new frame it also starts again at 1.
TEST_F(ThrottledUpdates, OneFrameFixedUpdateCountsAsksWithinAFrame) {
    OneFrameFixedUpdate counter;
    Frame();
    EXPECT_FALSE(counter.IsSameFrameCountFrame());
    EXPECT_EQ(counter.FixedCounts(), 1);
    EXPECT_TRUE(counter.IsSameFrameCountFrame());
    EXPECT_TRUE(counter.IsSameFrameCountFrame());
    EXPECT_EQ(counter.FixedCounts(), 3);
    EXPECT_TRUE(counter.IsSameFrame());
    EXPECT_EQ(counter.FixedCounts(), 3);
    Frame();
    EXPECT_FALSE(counter.IsSameFrame());
    EXPECT_EQ(counter.FixedCounts(), 1);
}

TEST_F(ThrottledUpdates, TheQueueRunsFivePerFrameInPostingOrder) {
    EXPECT_EQ(MainThreadExecuter::Instance(), nullptr);
    auto* executer = GameObject::Create("MainThreadExecuter")->AddComponent<MainThreadExecuter>();
    ASSERT_EQ(MainThreadExecuter::Instance(), executer);
    std::vector<int> ran;
    // The index is captured by value, so each action reports its place in the posting order. Ten
    // actions at five per frame take two frames, and the third frame finds nothing to run.
    for (int i = 0; i < 10; ++i) executer->Run([&ran, i] { ran.push_back(i); });
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    Frame();
    EXPECT_EQ(ran.size(), 10u);
}

TEST_F(ThrottledUpdates, AFailingActionEndsThatFramesDraining) {
    auto* executer = GameObject::Create("MainThreadExecuter")->AddComponent<MainThreadExecuter>();
    std::vector<std::string> ran;
    executer->Run([&] { ran.push_back("a"); });
    executer->Run([&] {
        ran.push_back("b");
        throw Failure("action failed");
    });
    executer->Run([&] { ran.push_back("c"); });
    executer->Run([&] { ran.push_back("d"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log.Contains(LogType::Exception, "action failed"));
    // The failing action has already left the queue, so only "c" and "d" remain and the next frame
    // does not retry "b". The exception is logged and does not escape the frame.
    EXPECT_EQ(executer->PendingCount(), 2);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ThrottledUpdates, ASecondExecuterInALaterSceneRemovesItsOwnObject) {
    // The returned scene builder keeps only the pointer to the name, so the name must outlive the
    // later scene load, as a string literal does.
    auto build = [](const char* objectName) {
        return [objectName](Scene&) { GameObject::Create(objectName)->AddComponent<MainThreadExecuter>(); };
    };
    SceneManager::RegisterScene("First", 0, build("FirstExecuter"));
    SceneManager::RegisterScene("Second", 1, build("SecondExecuter"));
    SceneManager::LoadScene("First");
    Frame();
    MainThreadExecuter* first = MainThreadExecuter::Instance();
    ASSERT_NE(first, nullptr);
    SceneManager::LoadScene("Second");
    Frame();
    EXPECT_EQ(MainThreadExecuter::Instance(), first);  // kept across the load
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(GameObject::Find("SecondExecuter", true), nullptr);
    EXPECT_NE(GameObject::Find("FirstExecuter"), nullptr);
    int ran = 0;
    // The surviving executer must still drain its queue after the scene it came from has been
    // replaced.
    first->Run([&] { ++ran; });
    Frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(ThrottledUpdates, OtherThreadsMayPostWhileTheQueueDrains) {
    auto* executer = GameObject::Create("MainThreadExecuter")->AddComponent<MainThreadExecuter>();
    // Raised from the five per frame seen above so that 2000 actions drain in few frames.
    executer->RunsPerFrame = 50;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> done{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            // Only the posting happens on these threads. The actions run inside the main thread's
            // frames, so the result vectors need no lock.
            for (int i = 0; i < kEach; ++i) executer->Run([&seen, t, i] { seen[t].push_back(i); });
            ++done;
        });
    while (done < kThreads) Frame();
    for (auto& poster : posters) poster.join();
    // 4 * 500 / 50 = 40 frames empty the queue even if nothing had drained yet, plus one spare.
    Frames(kThreads * kEach / 50 + 1);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
        // Order is promised per posting thread; how the threads interleave is not checked.
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
}
