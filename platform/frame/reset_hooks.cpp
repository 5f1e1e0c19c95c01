#include "platform/frame/reset_hooks.h"

#include <vector>

#include "platform/frame/engine.h"

namespace platform {

namespace {

// Made on first use, so that registrations from other files' start-up code find it ready.
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

} // namespace

void ResetHooks::Add(std::function<void()> reset) {
    if (reset) Hooks().push_back(std::move(reset));
}

void ResetHooks::RunAll() {
    // A reset may register another (a registry made on first use); it runs next time.
    const size_t count = Hooks().size();
    for (size_t i = 0; i < count; ++i) {
        std::function<void()> reset = Hooks()[i];
        Engine::SafeCall(reset);
    }
}

} // namespace platform
