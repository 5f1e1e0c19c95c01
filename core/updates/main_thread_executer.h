#pragma once
// A queue of actions drained a few at a time on the main thread, each frame. It keeps its object
// across scene loads; a later copy destroys its own object when it wakes.
#include <deque>
#include <functional>
#include <mutex>

#include "core/game.h"

namespace game {

class MainThreadExecuter : public Behaviour {
    COMPONENT(MainThreadExecuter)
public:
    using Runnable = std::function<void()>;

    MainThreadExecuter() = default;
    // A copy starts with an empty queue of its own.
    MainThreadExecuter(const MainThreadExecuter& other) : Behaviour(other), RunsPerFrame(other.RunsPerFrame) {}

    // editor values
    int RunsPerFrame = 5;

    // The live executer, or none before one woke.
    static MainThreadExecuter* Instance() { return instance_.get(); }

    // Appends an action; safe from any thread (the host may post from its own).
    void Run(Runnable runnable);
    // Actions waiting.
    int PendingCount() const;

    // lifecycle
    void Awake() override;
    // Runs up to RunsPerFrame actions in arrival order; an action that fails ends this frame's
    // draining (it is gone, the rest wait for the next frame).
    void Update() override;

private:
    mutable std::mutex mutex_;
    std::deque<Runnable> actions_;
    static inline Ref<MainThreadExecuter> instance_;
};

} // namespace game
