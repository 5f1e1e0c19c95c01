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

TEST(Stopwatch, MeasuresOnlyWhileRunning) {
    Stopwatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    watch.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    watch.Stop();
    const int64_t stopped = watch.ElapsedTicks();
    EXPECT_GE(watch.ElapsedMilliseconds(), 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(watch.ElapsedTicks(), stopped);
    watch.Start();  // resumes and adds up
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(watch.ElapsedTicks(), stopped);
    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_LT(watch.ElapsedMilliseconds(), 20);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
}

} // namespace
