/*
 * Keeps a running total of seconds per module in one process-wide table, keyed by the module's
 * address, until Reset empties it.
 */
#include "platform/frame/module_profiler.h"

#include <unordered_map>

namespace platform {

namespace {
std::unordered_map<const EngineModule*, double>& Table() {
    static std::unordered_map<const EngineModule*, double> table;
    return table;
}
} // namespace

void ModuleProfiler::SetEnabled(bool on) { enabled_ = on; }

// Looks up with find, so asking about an unknown module adds no entry.
double ModuleProfiler::Seconds(const EngineModule* module) {
    auto it = Table().find(module);
    return it == Table().end() ? 0.0 : it->second;
}

double ModuleProfiler::Total() {
    double total = 0.0;
    for (const auto& [module, seconds] : Table()) total += seconds;
    return total;
}

void ModuleProfiler::Reset() { Table().clear(); }

// A module's first entry starts at 0.0, so no registration is needed.
void ModuleProfiler::Add(const EngineModule* module, double seconds) { Table()[module] += seconds; }

} // namespace platform
