#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A fixed set of worker threads running fire-and-forget tasks from a bounded queue.
//
// - Enqueue blocks the caller while the queue is full and returns false once the pool is
//   shutting down; TryEnqueue never blocks and returns false when the queue is full (the
//   task is dropped), which is what a per-step load generator wants.
// - A task that throws is logged as an exception; the worker goes on with the next one.
// - Shutdown (and the destructor) stops accepting tasks, runs every task already queued,
//   then joins the threads. Tasks must own what they use (capture by value).
// - The pool is driven from one thread (the main thread). A task may TryEnqueue into its
//   own pool; it must not call Enqueue (it could wait for itself), WaitIdle or Shutdown.
class WorkerPool {
public:
    using Task = std::function<void()>;

    // `threads` < 1 means one thread; `capacity` < 1 means one queued task.
    explicit WorkerPool(int threads, size_t capacity = 1024);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    bool Enqueue(Task task);
    bool TryEnqueue(Task task);

    // Waits until the queue is empty and no task is running.
    void WaitIdle();
    // Stops accepting tasks, drains the queue and joins the threads; idempotent.
    void Shutdown();

    int threadCount() const { return static_cast<int>(threads_.size()); }
    size_t capacity() const { return capacity_; }
    size_t queued() const;          // waiting, not yet started
    size_t completed() const;       // finished (normally or by throwing)
    size_t dropped() const;         // refused by TryEnqueue because the queue was full
    bool accepting() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable spaceAvailable_;
    std::condition_variable idle_;
    std::deque<Task> queue_;
    std::vector<std::thread> threads_;
    size_t capacity_;
    size_t running_ = 0;
    size_t completed_ = 0;
    size_t dropped_ = 0;
    bool stopping_ = false;
};

} // namespace platform
