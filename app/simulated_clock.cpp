/*
 * Answers the engine's date and time queries with a base time, shown_, plus the engine seconds
 * passed since setAt_. Install registers Now for both local time and UTC with a zero offset, so
 * the two agree. Set and Advance replace both fields together.
 */
#include "app/simulated_clock.h"

#include <algorithm>
#include <cmath>

#include "platform/app/clock.h"
#include "platform/frame/time.h"

namespace app {

using namespace platform;

double SimulatedClock::EngineSeconds() const { return static_cast<double>(Time::realtimeSinceStartup); }

void SimulatedClock::Install() {
    shown_ = Start;
    setAt_ = EngineSeconds();
    // The sources capture this object, so it must stay alive and in place while they are in use.
    Clock::SetNowSource([this] { return Now(); });
    Clock::SetUtcNowSource([this] { return Now(); });
    Clock::SetUtcOffsetSource([](const DateTime&) { return TimeSpan(); });
}

DateTime SimulatedClock::Now() const {
    const double elapsed = std::max(0.0, EngineSeconds() - setAt_);
    const int64_t ticks = std::clamp<int64_t>(shown_.Ticks() + static_cast<int64_t>(elapsed * TimeSpan::TicksPerSecond),
                                              DateTime::MinTicks, DateTime::MaxTicks);
    return DateTime::FromTicks(ticks);
}

void SimulatedClock::Set(const DateTime& local) {
    shown_ = local;
    setAt_ = EngineSeconds();
}

void SimulatedClock::Advance(double seconds) {
    if (std::isnan(seconds)) return;
    // Beyond ten thousand years either way is past any date a clock shows.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 3.2e11) seconds = seconds < 0 ? -3.2e11 : 3.2e11;
    // The bound above keeps the product within 3.2e18, which llround can return.
    const __int128 ticks = static_cast<__int128>(Now().Ticks()) + static_cast<__int128>(std::llround(seconds * 1e7));
    const __int128 clamped = std::clamp<__int128>(ticks, DateTime::MinTicks, DateTime::MaxTicks);
    // Now() already includes the elapsed time, so Set restarts the count from here.
    Set(DateTime::FromTicks(static_cast<int64_t>(clamped)));
}

} // namespace app
