#pragma once
#include <functional>

namespace platform {

// State that lives for the whole process outside the engine's scenes (name tables, caches,
// registries, the shared random stream) registers here how to forget itself. Engine::Reset
// runs every registered reset after it has torn the scenes down, in the order they were
// registered, so that a reset engine behaves like one in a new process.
//
// Register once, at namespace scope in the file that owns the state:
//     const platform::ResetHook forgetCache([] { cachedLayer = -1; });
class ResetHooks {
public:
    static void Add(std::function<void()> reset);
    // Every registered reset; a failing one is logged and the rest still run.
    static void RunAll();
};

// Registers a reset when constructed (a namespace-scope object registers at start-up).
struct ResetHook {
    explicit ResetHook(std::function<void()> reset) { ResetHooks::Add(std::move(reset)); }
};

} // namespace platform
