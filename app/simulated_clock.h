#pragma once
// The phone's clock in a scripted session: a local date and time that starts at Start when the
// clock is installed and runs on with the engine's time, so every run of a script, on every
// machine and in every time zone, sees the same dates. The script's `clock` steps set it or
// move it (a new day for the daily bonus, a clock moved back). Local time is UTC here.
#include "platform/app/date_time.h"

namespace app {

class SimulatedClock {
public:
    // The local date and time a session starts at.
    static constexpr platform::DateTime Start{2026, 6, 1, 9, 0, 0};

    // Becomes the engine's clock (local and UTC time, a zero offset) until the engine resets.
    void Install();

    platform::DateTime Now() const;
    // The clock shows `local` from now on.
    void Set(const platform::DateTime& local);
    // The clock moves by `seconds` (back when negative), within the dates a clock can show.
    void Advance(double seconds);

private:
    // Engine seconds since the start, at the last setting.
    double EngineSeconds() const;

    platform::DateTime shown_ = Start;   // what the clock showed at the last setting
    double setAt_ = 0.0;                 // engine seconds at the last setting
};

} // namespace app
