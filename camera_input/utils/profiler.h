#pragma once
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace game::utils {

// Named stopwatches for the camera modes' debug overlay.
class Profiler {
public:
    // Restarts the stopwatch `key` from zero, creating it when new.
    static void Start(const std::string& key);
    // Stops it; a key never started fails.
    static void Stop(const std::string& key);
    // One line per key in the order first started: key, " ", milliseconds, " [ms] | ",
    // microseconds, " [us]".
    static std::vector<std::string> GetResults();
    static void Clear();

private:
    struct Stopwatch {
        std::chrono::steady_clock::time_point started;
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
    };
    static Stopwatch* Find(const std::string& key);
    static inline std::vector<std::pair<std::string, Stopwatch>> watches_;
};

} // namespace game::utils
