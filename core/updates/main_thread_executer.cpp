/*
 * Hands work from other threads to the main thread: Run appends under the mutex, and Update takes
 * actions from the front, up to RunsPerFrame each frame.
 */
#include "core/updates/main_thread_executer.h"

namespace game {

void MainThreadExecuter::Awake() {
    if (instance_ && instance_.get() != this) {
        Object::DestroyImmediate(gameObject());
        return;
    }
    Object::DontDestroyOnLoad(gameObject());
    instance_ = this;
}

void MainThreadExecuter::Run(Runnable runnable) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(runnable));
}

int MainThreadExecuter::PendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(actions_.size());
}

void MainThreadExecuter::Update() {
    for (int i = 0; i < RunsPerFrame; ++i) {
        Runnable action;
        {
            // The lock covers only the removal, so an action may itself call Run without
            // deadlocking on the non-recursive mutex.
            std::lock_guard lock(mutex_);
            if (actions_.empty()) return;
            action = std::move(actions_.front());
            actions_.pop_front();
        }
        if (action) action();
    }
}

} // namespace game
