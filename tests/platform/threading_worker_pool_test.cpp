/*
 * Runs small tasks through WorkerPool and checks what is run, refused, dropped or logged. Most
 * tests park the workers in a Gate, fill the queue while nothing can leave it, then open the gate
 * and wait for the pool to go idle. Tasks write to locals captured by reference, so the pool has
 * to finish them before those locals are read or go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "platform/log/debug.h"
#include "platform/threading/main_thread.h"
#include "platform/threading/worker_pool.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Holds workers inside a task until the test opens it.
class Gate {
public:
    // Counts the caller before blocking, so AwaitWaiting can tell that a worker has really taken
    // the task. The count never falls and the gate never closes again, so a call after Open passes
    // straight through.
    void Wait() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        arrived_.notify_all();
        open_.wait(lock, [&] { return isOpen_; });
    }
    void AwaitWaiting(int count) {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return waiting_ >= count; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        isOpen_ = true;
        open_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable open_, arrived_;
    int waiting_ = 0;
    bool isOpen_ = false;
};

TEST(WorkerPool, RunsEveryTaskOnItsWorkers) {
    // 200 tasks go through 64 places, so Enqueue may have to wait for the workers to make room.
    WorkerPool pool(4, 64);
    EXPECT_EQ(pool.threadCount(), 4);
    std::atomic<int> sum{0};
    std::mutex mutex;
    std::set<std::thread::id> threads;
    for (int i = 1; i <= 200; ++i)
        ASSERT_TRUE(pool.Enqueue([&, i] {
            sum += i;
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }));
    pool.WaitIdle();
    EXPECT_EQ(sum.load(), 200 * 201 / 2);
    EXPECT_EQ(pool.completed(), 200u);
    EXPECT_EQ(pool.queued(), 0u);
    // WaitIdle has finished the tasks, so the set is read here without the mutex.
    EXPECT_FALSE(threads.count(std::this_thread::get_id()));
    EXPECT_TRUE(MainThread::IsCurrent());
}

TEST(WorkerPool, TryEnqueueDropsWhenTheQueueIsFull) {
    // Declared before the pool and so destroyed after it, because a task may still be inside the
    // gate while the pool shuts down.
    Gate gate;
    WorkerPool pool(1, 2);
    ASSERT_TRUE(pool.TryEnqueue([&] { gate.Wait(); }));
    gate.AwaitWaiting(1);   // the only worker is busy; the queue is empty
    std::atomic<int> ran{0};
    EXPECT_TRUE(pool.TryEnqueue([&] { ++ran; }));
    EXPECT_TRUE(pool.TryEnqueue([&] { ++ran; }));
    EXPECT_FALSE(pool.TryEnqueue([&] { ++ran; }));   // capacity 2 reached: dropped, not run
    EXPECT_EQ(pool.dropped(), 1u);
    EXPECT_EQ(pool.queued(), 2u);
    gate.Open();
    pool.WaitIdle();
    EXPECT_EQ(ran.load(), 2);
}

TEST(WorkerPool, EnqueueWaitsForRoomInsteadOfDropping) {
    Gate gate;
    WorkerPool pool(1, 1);
    ASSERT_TRUE(pool.Enqueue([&] { gate.Wait(); }));
    gate.AwaitWaiting(1);
    std::atomic<int> ran{0};
    ASSERT_TRUE(pool.Enqueue([&] { ++ran; }));   // fills the queue
    auto blocked = std::async(std::launch::async, [&] { return pool.Enqueue([&] { ++ran; }); });
    EXPECT_EQ(blocked.wait_for(50ms), std::future_status::timeout);
    gate.Open();
    // Getting the result first makes sure the second task is queued. WaitIdle alone could see an
    // idle pool before that Enqueue got its place, leaving ran at 1.
    EXPECT_TRUE(blocked.get());
    pool.WaitIdle();
    EXPECT_EQ(ran.load(), 2);
    EXPECT_EQ(pool.dropped(), 0u);
}

TEST(WorkerPool, DestructionDrainsQueuedTasksAndReleasesTheirData) {
    auto data = std::make_shared<int>(7);
    std::weak_ptr<int> watch = data;
    std::atomic<int> ran{0};
    {
        Gate gate;
        WorkerPool pool(2, 100);
        pool.Enqueue([&] { gate.Wait(); });
        pool.Enqueue([&] { gate.Wait(); });
        gate.AwaitWaiting(2);
        // Each task owns a copy of the pointer. After the reset below, these copies alone keep the
        // value alive, so watch expires only if the pool destroys its finished tasks.
        for (int i = 0; i < 50; ++i) pool.Enqueue([&ran, data] { ran += *data > 0 ? 1 : 0; });
        data.reset();
        EXPECT_EQ(pool.queued(), 50u);
        gate.Open();
    }   // the destructor runs the 50 queued tasks before joining
    EXPECT_EQ(ran.load(), 50);
    EXPECT_TRUE(watch.expired());
}

TEST(WorkerPool, ShutdownRefusesNewTasksAndIsIdempotent) {
    WorkerPool pool(2, 4);
    std::atomic<int> ran{0};
    pool.Enqueue([&] { ++ran; });
    pool.Shutdown();
    // There is no WaitIdle before this check: Shutdown itself has to finish the accepted task.
    EXPECT_EQ(ran.load(), 1);
    EXPECT_FALSE(pool.accepting());
    EXPECT_FALSE(pool.Enqueue([&] { ++ran; }));
    EXPECT_FALSE(pool.TryEnqueue([&] { ++ran; }));
    pool.Shutdown();
    pool.WaitIdle();   // nothing left: returns at once
    EXPECT_EQ(ran.load(), 1);
}

TEST(WorkerPool, AFailingTaskIsLoggedAndTheWorkerGoesOn) {
    Debug::SetConsoleEcho(false);
    LogCapture log;
    // With one worker, the second task can run only if that same thread outlives the exception.
    // The failed task still counts as completed, which gives 2.
    WorkerPool pool(1, 8);
    std::atomic<int> ran{0};
    pool.Enqueue([] { throw Failure("regex task failed"); });
    pool.Enqueue([&] { ++ran; });
    pool.WaitIdle();
    Debug::SetConsoleEcho(true);
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(pool.completed(), 2u);
    EXPECT_TRUE(log.Contains(LogType::Exception, "worker task failed: regex task failed"));
}

} // namespace
