#include <gtest/gtest.h>

#include <ctime>
#include <thread>
#include <vector>

#include "platform/app/clock.h"

using namespace platform;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        Clock::ResetNowSource();
        Clock::ResetSleepHook();
    }
};

TEST_F(ClockTest, SleepHookReceivesTheRequestAndNothingSleeps) {
    std::vector<int> slept;
    Clock::SetSleepHook([&](int ms) { slept.push_back(ms); });
    const Stopwatch watch = Stopwatch::StartNew();
    Clock::SleepMilliseconds(500);
    Clock::SleepMilliseconds(500);
    EXPECT_LT(watch.ElapsedMilliseconds(), 250);
    EXPECT_EQ(slept, (std::vector<int>{500, 500}));

    Clock::ResetSleepHook();
    const Stopwatch real = Stopwatch::StartNew();
    Clock::SleepMilliseconds(30);
    EXPECT_GE(real.ElapsedMilliseconds(), 30);
    EXPECT_EQ(slept.size(), 2u);
}

TEST_F(ClockTest, NowSourcesReplaceTheSystemClockUntilReset) {
    DateTime fake(2030, 6, 1, 8, 0);
    Clock::SetNowSource([&] { return fake; });
    EXPECT_EQ(Clock::Now(), DateTime(2030, 6, 1, 8, 0));
    fake = fake.AddMinutes(5);
    EXPECT_EQ(Clock::Now(), DateTime(2030, 6, 1, 8, 5));
    Clock::SetUtcNowSource([] { return DateTime(2030, 6, 1, 6, 5); });
    EXPECT_EQ(Clock::UtcNow(), DateTime(2030, 6, 1, 6, 5));

    Clock::ResetNowSource();
    // The system values: UTC agrees with time(), local differs from it by a zone offset.
    const int64_t systemSeconds = static_cast<int64_t>(std::time(nullptr));
    const int64_t utcSeconds = (Clock::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    EXPECT_LE(std::llabs(utcSeconds - systemSeconds), 2);
    const TimeSpan offset = Clock::Now() - Clock::UtcNow();
    EXPECT_LE(std::abs(offset.TotalHours()), 14.5);
    EXPECT_TRUE(Clock::Now().IsValid());
}

// On a tick source of the test's own the watch's arithmetic is exact: it counts only while
// running, adds up across runs, and Restart and Reset start again from zero.
TEST(Stopwatch, MeasuresOnlyWhileRunningOnItsTickSource) {
    int64_t now = 1'000'000;
    Stopwatch::SetTickSource([&] { return now; });
    Stopwatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    watch.Start();
    now += 20 * TimeSpan::TicksPerMillisecond;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 20) << "running: counts up to now";
    watch.Stop();
    now += 10 * TimeSpan::TicksPerMillisecond;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 20) << "stopped: the time after Stop is not counted";
    watch.Start();  // resumes and adds up
    now += 5 * TimeSpan::TicksPerMillisecond + 3;
    EXPECT_EQ(watch.ElapsedTicks(), 25 * TimeSpan::TicksPerMillisecond + 3);
    watch.Start();  // a second Start while running changes nothing
    now += 1;
    EXPECT_EQ(watch.ElapsedTicks(), 25 * TimeSpan::TicksPerMillisecond + 4);
    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    now += 7;
    EXPECT_EQ(watch.ElapsedTicks(), 7);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    now += 7;
    EXPECT_EQ(watch.ElapsedTicks(), 0);

    // Back on the monotonic clock, a watch measures real time.
    Stopwatch::ResetTickSource();
    const Stopwatch real = Stopwatch::StartNew();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(real.ElapsedTicks(), 2 * TimeSpan::TicksPerMillisecond);
}

} // namespace
