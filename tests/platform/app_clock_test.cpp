#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <thread>
#include <vector>

#include "platform/app/clock.h"
#include "platform/frame/reset_hooks.h"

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


// File times are UTC: a local date turns into one through the zone's offset and back. Around
// midnight the local date and the UTC date differ, and the round trip keeps the local one.
TEST_F(ClockTest, FileTimesTurnLocalDatesIntoUtcAndBackAroundADayChange) {
    struct Case {
        const char* what;
        DateTime local;
        int offsetMinutes;
        int64_t fileTime;   // by hand: UTC ticks since 1601-01-01
    };
    // 2027-03-01 00:00 UTC is day 155 652 after 1601-01-01 (426 years of 365 days, 103 leap days, 59 days).
    const int64_t day = TimeSpan::TicksPerDay;
    const int64_t march1 = 155'652 * day;
    const std::vector<Case> cases = {
        {"UTC itself", DateTime(2027, 3, 1, 0, 0, 0), 0, march1},
        {"ten past midnight at +2:00 is the day before in UTC", DateTime(2027, 3, 1, 0, 10, 0), 120,
         march1 - 110 * TimeSpan::TicksPerMinute},
        {"a minute to midnight at -5:30 is the next day in UTC", DateTime(2027, 2, 28, 23, 59, 0), -330,
         march1 + 329 * TimeSpan::TicksPerMinute},
        {"the epoch itself", DateTime(1601, 1, 1), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clock::SetUtcOffsetSource([&](const DateTime&) { return TimeSpan(0, 0, c.offsetMinutes, 0); });
        EXPECT_EQ(Clock::ToFileTime(c.local), c.fileTime);
        const std::optional<DateTime> back = Clock::FromFileTime(c.fileTime);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.local);
        EXPECT_EQ(back->Date(), c.local.Date());
    }

    // Now as a file time follows the fixed local clock across its midnight.
    Clock::SetUtcOffsetSource([](const DateTime&) { return TimeSpan(0, 2, 0, 0); });
    DateTime now(2027, 2, 28, 23, 59, 30);
    Clock::SetNowSource([&] { return now; });
    const int64_t before = Clock::NowFileTime();
    now = now.AddSeconds(60);
    EXPECT_EQ(Clock::NowFileTime() - before, 60 * TimeSpan::TicksPerSecond);
    EXPECT_EQ(Clock::FromFileTime(Clock::NowFileTime())->Date(), DateTime(2027, 3, 1));
    EXPECT_EQ(Clock::FromFileTime(before)->Date(), DateTime(2027, 2, 28));

    // Values no date can hold give none rather than failing.
    EXPECT_FALSE(Clock::FromFileTime(-1).has_value());
    EXPECT_FALSE(Clock::FromFileTime(INT64_MAX).has_value());
}

// Without a source the offset is the system zone's, the one Now and UtcNow differ by; an
// engine reset puts the system clock back.
TEST_F(ClockTest, TheSystemOffsetAgreesWithNowAndAResetRestoresTheSystemClock) {
    const DateTime utc = Clock::UtcNow();
    const TimeSpan offset = Clock::UtcOffset(utc);
    EXPECT_LE(std::abs(offset.TotalHours()), 14.5);
    EXPECT_LE(std::llabs(Clock::NowFileTime() - (utc.Ticks() - Clock::FileTimeEpochTicks)), 5 * TimeSpan::TicksPerSecond);

    Clock::SetNowSource([] { return DateTime(2030, 1, 1); });
    Clock::SetUtcOffsetSource([](const DateTime&) { return TimeSpan(0, 9, 0, 0); });
    ResetHooks::RunAll();
    EXPECT_NE(Clock::Now().year, 2030);
    EXPECT_EQ(Clock::UtcOffset(utc), offset);
}

} // namespace
