#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/app/date_time.h"

namespace platform {

// The wall clock and blocking sleep, both replaceable so that tests and the simulated
// phone control them: a now-source gives Now() (and a separate one UtcNow()), a sleep hook
// receives every SleepMilliseconds request instead of the thread sleeping.
class Clock {
public:
    static DateTime Now();     // local time
    static DateTime UtcNow();
    static void SetNowSource(std::function<DateTime()> source);
    static void SetUtcNowSource(std::function<DateTime()> source);
    static void ResetNowSource();  // both sources and the offset source back to the system

    // ---- file times ----
    // A file time counts 100 ns since 1601-01-01 00:00 UTC: the form in which dates are
    // stored. Local dates turn into file times and back through the offset of local time
    // from UTC, which the system time zone gives unless a source is put in its place (a test
    // fixes the offset as it fixes Now).
    static constexpr int64_t FileTimeEpochTicks = 504'911'232'000'000'000;  // 1601-01-01 in DateTime ticks

    // The offset of local time from UTC at the UTC instant `utc`.
    static TimeSpan UtcOffset(const DateTime& utc);
    static void SetUtcOffsetSource(std::function<TimeSpan(const DateTime&)> source);
    // The local date and time `local` as a file time (negative before 1601).
    static int64_t ToFileTime(const DateTime& local);
    // The local date and time of a file time; none for a value no date can hold.
    static std::optional<DateTime> FromFileTime(int64_t fileTime);
    // Now (local) as a file time.
    static int64_t NowFileTime() { return ToFileTime(Now()); }

    // Blocks the calling thread (the game's deliberate main-thread waits). With a hook
    // installed the hook is called with `ms` and nothing sleeps; ms <= 0 returns at once.
    static void SleepMilliseconds(int ms);
    static void SetSleepHook(std::function<void(int)> hook);  // an empty function removes it
    static void ResetSleepHook();
};

// Measures elapsed time on the monotonic clock, or on a tick source put in its place (a
// scripted run measures on the engine's fixed clock, so what it measures is the same on
// every machine).
class Stopwatch {
public:
    static Stopwatch StartNew() {
        Stopwatch watch;
        watch.Start();
        return watch;
    }

    // Replaces the clock of every stopwatch with `ticks` (100 ns units, never going back);
    // an empty function restores the monotonic clock. Set it before the watches run: a
    // watch running across the switch measures across two clocks.
    static void SetTickSource(std::function<int64_t()> ticks);
    static void ResetTickSource() { SetTickSource(nullptr); }

    void Start();
    void Stop();
    void Reset();    // stopped, zero
    void Restart();  // zero, running
    bool IsRunning() const { return running_; }

    TimeSpan Elapsed() const;
    int64_t ElapsedMilliseconds() const;
    int64_t ElapsedTicks() const { return Elapsed().ticks; }  // 100 ns

private:
    static int64_t NowTicks();

    int64_t accumulated_ = 0;   // ticks
    int64_t startedAt_ = 0;
    bool running_ = false;
};

} // namespace platform
