/*
 * Times named sections on a monotonic clock and formats the totals as text. The stopwatches share
 * one static list that is searched from the front, so entries keep the order of their first Start.
 * A key needs a Start before its Stop, while GetResults may be called with watches still running.
 */
#include "camera_input/utils/profiler.h"

#include "platform/frame/reset_hooks.h"
#include "platform/log/debug.h"

namespace game::utils {

namespace {
// A reset engine starts with no stopwatches, as a new run does.
const platform::ResetHook forgetWatches([] { Profiler::Clear(); });
} // namespace

Profiler::Stopwatch* Profiler::Find(const std::string& key) {
    for (auto& [name, watch] : watches_)
        if (name == key) return &watch;
    return nullptr;
}

void Profiler::Start(const std::string& key) {
    Stopwatch* watch = Find(key);
    if (!watch) {
        // Growing the list can move its entries, so a pointer from Find holds only until the next
        // new key.
        watches_.emplace_back(key, Stopwatch{});
        watch = &watches_.back().second;
    }
    watch->elapsed = {};
    watch->started = std::chrono::steady_clock::now();
    watch->running = true;
}

void Profiler::Stop(const std::string& key) {
    Stopwatch* watch = Find(key);
    if (!watch) throw platform::Failure("The given key '" + key + "' was not present in the dictionary.");
    // A second Stop keeps the time already measured.
    if (!watch->running) return;
    watch->elapsed += std::chrono::steady_clock::now() - watch->started;
    watch->running = false;
}

std::vector<std::string> Profiler::GetResults() {
    std::vector<std::string> lines;
    const auto now = std::chrono::steady_clock::now();
    for (const auto& [name, watch] : watches_) {
        auto elapsed = watch.elapsed;
        // A running watch is counted up to now in a local copy and goes on running.
        if (watch.running) elapsed += now - watch.started;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        // Both figures are the whole time, not parts of it: 1.5 ms reads "1 [ms] | 1500 [us]".
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
        lines.push_back(name + " " + std::to_string(ms) + " [ms] | " + std::to_string(us) + " [us]");
    }
    return lines;
}

void Profiler::Clear() { watches_.clear(); }

} // namespace game::utils
