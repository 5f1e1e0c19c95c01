#pragma once
// The wall-clock operations of cool-downs and calendar days: dates are file times (100 ns
// since 1601-01-01 UTC) compared by local calendar day.
#include <cstdint>

namespace game {

class TimeManager {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;

    // Now as a file time.
    static int64_t Now();
    // Now is before the cool-down's end (cdStartTime + cooldown seconds).
    static bool OnCoolDown(int64_t cdStartTime, int64_t cooldown);
    // Whole seconds until the cool-down's end, rounded to the nearest; negative once it is over.
    static int RemainingCooldawn(int64_t cdStartTime, int64_t cooldown);
    // Today's local date is later than the local date of the file time.
    static bool AnotherDay(int64_t cdStartTime);
    // The local midnight that began today, as a file time.
    static int64_t TodayMidnight();

private:
    // cdStartTime + cooldown seconds without overflowing.
    static int64_t CoolDownEnd(int64_t cdStartTime, int64_t cooldown);
};

} // namespace game
