#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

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
    static void ResetNowSource();  // both sources back to the system clock

    // Blocks the calling thread (the game's deliberate main-thread waits). With a hook
    // installed the hook is called with `ms` and nothing sleeps; ms <= 0 returns at once.
    static void SleepMilliseconds(int ms);
    static void SetSleepHook(std::function<void(int)> hook);  // an empty function removes it
    static void ResetSleepHook();

    // The monotonic time stopwatches read: the system's steady clock, or a source a test
    // sets to measure known spans (an empty function restores the system clock).
    static std::chrono::steady_clock::time_point SteadyNow();
    static void SetSteadySource(std::function<std::chrono::steady_clock::time_point()> source);
};

// Measures elapsed time on the monotonic clock.
class Stopwatch {
public:
    static Stopwatch StartNew() {
        Stopwatch watch;
        watch.Start();
        return watch;
    }

    void Start();
    void Stop();
    void Reset();    // stopped, zero
    void Restart();  // zero, running
    bool IsRunning() const { return running_; }

    TimeSpan Elapsed() const;
    int64_t ElapsedMilliseconds() const;
    int64_t ElapsedTicks() const { return Elapsed().ticks; }  // 100 ns

private:
    using SteadyClock = std::chrono::steady_clock;
    SteadyClock::duration accumulated_{};
    SteadyClock::time_point startedAt_{};
    bool running_ = false;
};

} // namespace platform
