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

// A stopwatch on a steady clock the test moves by hand: it adds up exactly the spans during
// which it ran, in 100 ns ticks.
class StopwatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetSteadySource([this] { return now; });
    }
    void TearDown() override { Clock::SetSteadySource(nullptr); }
    void Advance(int64_t microseconds) { now += std::chrono::microseconds(microseconds); }

    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
};

TEST_F(StopwatchTest, MeasuresOnlyWhileRunning) {
    Stopwatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    Advance(7000);   // not yet started
    watch.Start();
    Advance(20000);
    EXPECT_EQ(watch.ElapsedTicks(), 200000) << "a running watch reads the span so far";
    watch.Stop();
    EXPECT_EQ(watch.ElapsedTicks(), 200000);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 20);
    Advance(10000);   // stopped: nothing is added
    EXPECT_EQ(watch.ElapsedTicks(), 200000);
    watch.Start();   // resumes and adds up
    watch.Start();   // a second start changes nothing
    Advance(5500);
    EXPECT_EQ(watch.ElapsedTicks(), 255000);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 25) << "whole milliseconds, rounded down";
    watch.Stop();
    watch.Stop();   // a second stop changes nothing
    EXPECT_EQ(watch.ElapsedTicks(), 255000);
    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    Advance(3);
    EXPECT_EQ(watch.ElapsedTicks(), 30);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    Advance(1000);
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    const Stopwatch started = Stopwatch::StartNew();
    Advance(1);
    EXPECT_TRUE(started.IsRunning());
    EXPECT_EQ(started.ElapsedTicks(), 10);
}

TEST_F(StopwatchTest, WithoutASourceItReadsTheSystemsSteadyClock) {
    Clock::SetSteadySource(nullptr);
    const Stopwatch watch = Stopwatch::StartNew();
    const auto before = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - before < std::chrono::milliseconds(2)) {
    }
    EXPECT_GE(watch.ElapsedMilliseconds(), 2);
}

} // namespace
