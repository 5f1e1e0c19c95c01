#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Behaviour;
struct RoutineState;

// A routine: a C++20 coroutine that the engine resumes on later frames.
//   Routine Fade() { co_await WaitForSeconds(1.0f); ... }
// Started with Behaviour::StartCoroutine, it runs at once up to its first wait. It may
// await another Routine, which then runs inside it until it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        Handle parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    struct Awaiter;
    Awaiter operator co_await() &&;
    Handle handle() const { return handle_; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::Awaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle() || child.handle().done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this)}; }

enum class WaitKind { Running, NextFrame, Seconds, Realtime, FixedUpdate, EndOfFrame, Until, While, Other };

// The bookkeeping of one started routine (its chain of nested routines included).
struct RoutineState {
    Routine::Handle root;
    Routine::Handle leaf;
    WaitKind kind = WaitKind::Running;
    float until = 0.0f;
    int frame = 0;
    uint64_t serial = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> other;
    Behaviour* owner = nullptr;
    uint64_t id = 0;
    bool done = false;
    bool running = false;
    bool stopped = false;
    std::exception_ptr error;

    ~RoutineState() {
        if (root) root.destroy();
    }
};

// The handle StartCoroutine returns: stops the routine, or is awaited until it ends.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const { return state_ && !state_->done && !state_->stopped; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.state_ == b.state_; }

    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept { return !target || target->done || target->stopped; }
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<RoutineState> state_;
};

// Awaitables.
namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, float until = 0.0f, std::function<bool()> predicate = {});
float ScaledNow();
float RealtimeNow();
} // namespace detail

// Resume on the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Resume once `seconds` of scaled game time have passed (checked after Update).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOn(h, WaitKind::Seconds, detail::ScaledNow() + seconds);
    }
    void await_resume() const noexcept {}
};

// Resume once `seconds` of unscaled time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOn(h, WaitKind::Realtime, detail::RealtimeNow() + seconds);
    }
    void await_resume() const noexcept {}
};

// Resume after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::FixedUpdate); }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Resume once the predicate holds (checked at once, then each frame after Update).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, WaitKind::Until, 0.0f, std::move(predicate)); }
    void await_resume() const noexcept {}
};

// Resume once the predicate stops holding.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, WaitKind::While, 0.0f, std::move(predicate)); }
    void await_resume() const noexcept {}
};

} // namespace platform
