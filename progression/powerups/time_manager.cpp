/*
 * Does the cool-down arithmetic on 64-bit file times and the comparison of calendar days.
 * OnCoolDown and RemainingCooldawn both take their end time from CoolDownEnd, so they agree on
 * when a cool-down is over.
 */
#include "progression/powerups/time_manager.h"

#include <cmath>
#include <limits>

#include "core/game.h"

namespace game {

int64_t TimeManager::Now() { return Clock::NowFileTime(); }

int64_t TimeManager::CoolDownEnd(int64_t cdStartTime, int64_t cooldown) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // The length is limited to about 922 billion seconds either way, so the multiplication by
    // TicksPerSecond cannot overflow.
    if (cooldown > kMax / TicksPerSecond) cooldown = kMax / TicksPerSecond;
    if (cooldown < kMin / TicksPerSecond) cooldown = kMin / TicksPerSecond;
    const int64_t length = cooldown * TicksPerSecond;
    // The sum stops at the largest or smallest value instead of wrapping, which would turn a huge
    // cool-down into one long past.
    if (length > 0 && cdStartTime > kMax - length) return kMax;
    if (length < 0 && cdStartTime < kMin - length) return kMin;
    return cdStartTime + length;
}

// The comparison is strict: at the exact end the cool-down is already over.
bool TimeManager::OnCoolDown(int64_t cdStartTime, int64_t cooldown) { return Now() < CoolDownEnd(cdStartTime, cooldown); }

int TimeManager::RemainingCooldawn(int64_t cdStartTime, int64_t cooldown) {
    // In whole seconds first (an integer division), then as a float to the nearest integer.
    const __int128 ticks = static_cast<__int128>(CoolDownEnd(cdStartTime, cooldown)) - Now();
    // Truncates toward zero: 1.9 s left gives 1, and 0.5 s past the end gives 0.
    const int64_t seconds = static_cast<int64_t>(ticks / TicksPerSecond);
    const float rounded = std::round(static_cast<float>(seconds));
    // As a float the int maximum becomes 2147483648, which does not fit an int, so equality must
    // be caught before the cast.
    if (rounded >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

bool TimeManager::AnotherDay(int64_t cdStartTime) {
    const std::optional<DateTime> then = Clock::FromFileTime(cdStartTime);
    if (!then) {
        Debug::LogWarning("TimeManager: " + std::to_string(cdStartTime) + " is no date; taken as another day");
        return true;
    }
    // Only dates count: from 23:59 to 00:01 is another day, while 20 hours within one date are
    // not.
    return Clock::Now().Date() > then->Date();
}

} // namespace game

namespace game {

int64_t TimeManager::TodayMidnight() { return Clock::ToFileTime(Clock::Now().Date()); }

} // namespace game
