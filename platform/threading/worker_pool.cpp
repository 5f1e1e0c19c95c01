/*
 * Runs tasks on threads that all execute Run, which takes them in arrival order from a queue
 * guarded by mutex_. Enqueue waits on spaceAvailable_, workers on workAvailable_ and WaitIdle on
 * idle_, each testing its condition under that mutex. A task moves from the queue into running_
 * and then into completed_, and Shutdown sets stopping_ before it wakes and joins the threads.
 */
#include "platform/threading/worker_pool.h"

#include <exception>
#include <string>

#include "platform/log/debug.h"

namespace platform {

WorkerPool::WorkerPool(int threads, size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {
    if (threads < 1) threads = 1;
    threads_.reserve(static_cast<size_t>(threads));
    // Threads start in the body, once every member is initialised, because a worker may lock
    // mutex_ and read the queue at once.
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() { Shutdown(); }

bool WorkerPool::Enqueue(Task task) {
    if (!task) return false;
    std::unique_lock lock(mutex_);
    spaceAvailable_.wait(lock, [&] { return stopping_ || queue_.size() < capacity_; });
    // The wait also ends when the pool stops, so waking up does not prove that there is space.
    if (stopping_) return false;
    queue_.push_back(std::move(task));
    workAvailable_.notify_one();
    return true;
}

bool WorkerPool::TryEnqueue(Task task) {
    if (!task) return false;
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    if (queue_.size() >= capacity_) {
        ++dropped_;
        return false;
    }
    queue_.push_back(std::move(task));
    workAvailable_.notify_one();
    return true;
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && running_ == 0; });
}

void WorkerPool::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && threads_.empty()) return;
        stopping_ = true;
    }
    workAvailable_.notify_all();
    spaceAvailable_.notify_all();
    // Joins without holding mutex_: the workers need it to drain the queue, so holding it here
    // would deadlock.
    for (auto& t : threads_)
        if (t.joinable()) t.join();
    std::lock_guard lock(mutex_);
    threads_.clear();
}

size_t WorkerPool::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

size_t WorkerPool::completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

size_t WorkerPool::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

bool WorkerPool::accepting() const {
    std::lock_guard lock(mutex_);
    return !stopping_;
}

void WorkerPool::Run() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            workAvailable_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Stopping still drains: a worker leaves only when nothing is queued.
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the removal; otherwise WaitIdle could see an empty
            // queue and no running task while this one is still to run.
            ++running_;
        }
        spaceAvailable_.notify_one();
        // An exception that left the thread's function would end the process through
        // std::terminate.
        try {
            task();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("worker task failed: ") + e.what());
        } catch (...) {
            Debug::LogException(std::string("worker task failed: unknown failure"));
        }
        task = nullptr;   // release what the task owns before reporting it done
        {
            std::lock_guard lock(mutex_);
            --running_;
            ++completed_;
            if (queue_.empty() && running_ == 0) idle_.notify_all();
        }
    }
}

} // namespace platform
