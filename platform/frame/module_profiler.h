#pragma once
#include <string>
#include <vector>

namespace platform {

class EngineModule;

// Wall time spent in each engine module's frame hooks (FrameStart, FixedStep,
// AnimationUpdate, AfterLateUpdate, EndOfFrame), for benchmarks that break a frame down by
// module. Off by default, and then the frame loop does not read the clock for it.
class ModuleProfiler {
public:
    static void SetEnabled(bool on);
    static bool enabled() { return enabled_; }   // read by every module call of the frame
    // Seconds spent in `module`'s hooks since the last Reset (0 for one never called).
    static double Seconds(const EngineModule* module);
    // Seconds spent in the hooks of every module since the last Reset.
    static double Total();
    static void Reset();

    // The frame loop's side: adds one hook call's duration.
    static void Add(const EngineModule* module, double seconds);

private:
    static inline bool enabled_ = false;
};

} // namespace platform
