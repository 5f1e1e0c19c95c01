/*
 * Supplies wall-clock time, file-time conversion, sleeping and stopwatches, each with a
 * replaceable source. Clock keeps its replacements in one ClockState behind a mutex; every use
 * copies the function out and calls it after unlocking, so a source may itself call Clock. Without
 * a replacement the system clock and time zone answer. Stopwatch is separate: it reads a monotonic
 * tick count and adds up the running stretches.
 */
#include "platform/app/clock.h"

#include <ctime>
#include <mutex>
#include <thread>

#include "platform/frame/reset_hooks.h"

namespace platform {

namespace {

struct ClockState {
    std::mutex mutex;
    std::function<DateTime()> nowSource;
    std::function<DateTime()> utcNowSource;
    std::function<void(int)> sleepHook;
    std::function<TimeSpan(const DateTime&)> offsetSource;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Ticks since the Unix epoch, floored to 100 ns.
int64_t SystemUnixTicks() {
    using namespace std::chrono;
    return duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(system_clock::now().time_since_epoch()).count();
}

// Division rounding towards minus infinity, for b > 0 or b < 0. FloorDiv(-1, 10) is -1, where
// plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

DateTime SystemLocalNow() {
    const int64_t unixTicks = SystemUnixTicks();
    // Flooring keeps the fraction non-negative before 1970: -1 tick becomes second -1 with a
    // fraction of 9,999,999 ticks, not second 0 with -1.
    const int64_t seconds = FloorDiv(unixTicks, TimeSpan::TicksPerSecond);
    const int64_t fraction = unixTicks - seconds * TimeSpan::TicksPerSecond;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        // If the zone conversion fails, the UTC reading stands in for local time.
        return DateTime::FromTicks(DateTime::UnixEpochTicks + unixTicks);
    }
    // A leap second (tm_sec == 60) folds into the last ordinary second.
    DateTime result(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec > 59 ? 59 : local.tm_sec);
    // localtime_r works in whole seconds, so the part below a second is put back here, split into
    // milliseconds and leftover ticks.
    result.millisecond = static_cast<int>(fraction / TimeSpan::TicksPerMillisecond);
    result.subMillisecondTicks = static_cast<int>(fraction % TimeSpan::TicksPerMillisecond);
    return result;
}

// A reset engine reads the system clock again, as a new process does.
const ResetHook systemClockAgain([] { Clock::ResetNowSource(); });

} // namespace

DateTime Clock::Now() {
    std::function<DateTime()> source;
    {
        std::lock_guard lock(State().mutex);
        source = State().nowSource;
    }
    return source ? source() : SystemLocalNow();
}

DateTime Clock::UtcNow() {
    std::function<DateTime()> source;
    {
        std::lock_guard lock(State().mutex);
        source = State().utcNowSource;
    }
    return source ? source() : DateTime::FromTicks(DateTime::UnixEpochTicks + SystemUnixTicks());
}

void Clock::SetNowSource(std::function<DateTime()> source) {
    std::lock_guard lock(State().mutex);
    State().nowSource = std::move(source);
}

void Clock::SetUtcNowSource(std::function<DateTime()> source) {
    std::lock_guard lock(State().mutex);
    State().utcNowSource = std::move(source);
}

// The sleep hook is left in place; ResetSleepHook removes it.
void Clock::ResetNowSource() {
    std::lock_guard lock(State().mutex);
    State().nowSource = nullptr;
    State().utcNowSource = nullptr;
    State().offsetSource = nullptr;
}

TimeSpan Clock::UtcOffset(const DateTime& utc) {
    std::function<TimeSpan(const DateTime&)> source;
    {
        std::lock_guard lock(State().mutex);
        source = State().offsetSource;
    }
    if (source) return source(utc);
    const int64_t seconds = FloorDiv(utc.Ticks() - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return TimeSpan();
    // tm_gmtoff is in seconds, positive east of UTC, so a zone one hour ahead gives 3600 seconds'
    // worth of ticks.
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

void Clock::SetUtcOffsetSource(std::function<TimeSpan(const DateTime&)> source) {
    std::lock_guard lock(State().mutex);
    State().offsetSource = std::move(source);
}

int64_t Clock::ToFileTime(const DateTime& local) {
    // The offset belongs to the UTC instant, which is not known yet: take the offset at the
    // local reading first, then the one at the instant that gives (they differ only next to
    // a change of the zone's offset).
    const int64_t localTicks = local.Ticks();
    const auto offsetAt = [](int64_t utcTicks) {
        // Near either end of the calendar, subtracting an offset can leave the range a DateTime
        // holds, so such instants get a default TimeSpan instead of a lookup.
        if (utcTicks < DateTime::MinTicks || utcTicks > DateTime::MaxTicks) return TimeSpan();
        return UtcOffset(DateTime::FromTicks(utcTicks));
    };
    // Suppose the offset goes from +1 h to +2 h at 01:00 UTC and the local reading is 01:30. The
    // first lookup, at 01:30 UTC, gives +2 h; the second, at 23:30 UTC the day before, gives +1 h,
    // and the result is 00:30 UTC.
    const TimeSpan first = offsetAt(localTicks);
    const TimeSpan second = offsetAt(localTicks - first.ticks);
    return localTicks - second.ticks - FileTimeEpochTicks;
}

std::optional<DateTime> Clock::FromFileTime(int64_t fileTime) {
    // The limit is subtracted from MaxTicks rather than added to fileTime, so a huge input cannot
    // overflow. Negative values are refused, so dates before 1601 do not survive a round trip.
    if (fileTime < 0 || fileTime > DateTime::MaxTicks - FileTimeEpochTicks) return std::nullopt;
    const int64_t utcTicks = fileTime + FileTimeEpochTicks;
    const int64_t localTicks = utcTicks + UtcOffset(DateTime::FromTicks(utcTicks)).ticks;
    // A valid UTC instant can still leave the range once the offset is added, for example the last
    // representable one in a zone ahead of UTC.
    if (localTicks < DateTime::MinTicks || localTicks > DateTime::MaxTicks) return std::nullopt;
    return DateTime::FromTicks(localTicks);
}

void Clock::SleepMilliseconds(int ms) {
    std::function<void(int)> hook;
    {
        std::lock_guard lock(State().mutex);
        hook = State().sleepHook;
    }
    // The hook receives zero and negative requests too; only the real sleep filters them out.
    if (hook) {
        hook(ms);
        return;
    }
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Clock::SetSleepHook(std::function<void(int)> hook) {
    std::lock_guard lock(State().mutex);
    State().sleepHook = std::move(hook);
}

void Clock::ResetSleepHook() { SetSleepHook(nullptr); }

namespace {
std::function<int64_t()>& StopwatchTickSource() {
    static std::function<int64_t()> source;
    return source;
}
} // namespace

void Stopwatch::SetTickSource(std::function<int64_t()> ticks) { StopwatchTickSource() = std::move(ticks); }

int64_t Stopwatch::NowTicks() {
    if (const auto& source = StopwatchTickSource()) return source();
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Stopwatch::Start() {
    // Starting a running watch must not move startedAt_, or the stretch measured so far would be
    // lost.
    if (running_) return;
    startedAt_ = NowTicks();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    // Stretches add up: 30 ticks, a stop, then 20 more give 50. Only Reset and Restart clear the
    // sum.
    accumulated_ += NowTicks() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    accumulated_ = 0;
    running_ = false;
}

void Stopwatch::Restart() {
    accumulated_ = 0;
    startedAt_ = NowTicks();
    running_ = true;
}

TimeSpan Stopwatch::Elapsed() const {
    int64_t total = accumulated_;
    // The open stretch is added to a local copy, so reading a running watch does not disturb it.
    if (running_) total += NowTicks() - startedAt_;
    return TimeSpan(total);
}

// Truncates to whole milliseconds: 19,999 ticks of 100 ns read as 1.
int64_t Stopwatch::ElapsedMilliseconds() const { return Elapsed().ticks / TimeSpan::TicksPerMillisecond; }

} // namespace platform
