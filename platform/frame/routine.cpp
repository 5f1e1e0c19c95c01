/*
 * Passes control along a chain of nested routines that share one RoutineState. Its leaf is the
 * coroutine to resume next: awaiting a child moves it down, the child's end moves it back up, and
 * each wait records its condition there.
 */
#include "platform/frame/routine.h"

#include "platform/frame/engine.h"
#include "platform/frame/time.h"

namespace platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    RoutineState* state = promise.state;
    if (!state) return std::noop_coroutine();
    // The parent is not resumed, so a try block around its co_await cannot catch the child's
    // error.
    if (promise.error) {
        // A failure ends the whole chain; the engine logs it.
        state->error = promise.error;
        state->done = true;
        return std::noop_coroutine();
    }
    if (promise.parent) {
        state->leaf = promise.parent;
        state->kind = WaitKind::Running;
        return promise.parent;
    }
    state->done = true;
    return std::noop_coroutine();
}

// The child was created suspended; returning its handle starts it at once, within the same resume.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) {
    auto& childPromise = child.handle().promise();
    RoutineState* state = parent.promise().state;
    childPromise.state = state;
    childPromise.parent = parent;
    if (state) {
        state->leaf = child.handle();
        state->kind = WaitKind::Running;
    }
    return child.handle();
}

void Coroutine::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState* state = h.promise().state;
    if (!state) return;
    state->kind = WaitKind::Other;
    // Shared ownership keeps the target's state alive during the wait.
    state->other = target;
    state->leaf = h;
    state->frame = Time::frameCount;
    state->serial = Engine::Instance().PhaseSerial();
}

namespace detail {

void SuspendOn(Routine::Handle h, WaitKind kind, float until, std::function<bool()> predicate) {
    RoutineState* state = h.promise().state;
    if (!state) return;
    state->leaf = h;
    state->kind = kind;
    // An absolute time for timed waits: WaitForSeconds(2) begun at scaled time 5 stores 7.
    state->until = until;
    state->predicate = std::move(predicate);
    state->frame = Time::frameCount;
    state->serial = Engine::Instance().PhaseSerial();
}

float ScaledNow() { return Time::time; }
float RealtimeNow() { return Time::realtimeSinceStartup; }

} // namespace detail
} // namespace platform
