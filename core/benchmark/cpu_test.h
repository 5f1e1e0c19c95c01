#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/benchmark/performance_test.h"

namespace game {

// Loads the processor: every physics step it prepares and starts a batch of regular
// expression tasks (the regex-redux substitutions) on a worker pool without waiting for
// them. Its score is 100 less twice the mean main-thread time of a step in milliseconds.
//
// Each task owns its text; nothing is shared or locked and no result comes back. The pool
// is drained when the test goes away, so no task outlives the scene.
class CPUTest : public PerformanceTest {
    COMPONENT(CPUTest)
public:
    static constexpr float point = 0.27f;
    // At most this many tasks wait in the pool's queue; further ones are dropped.
    static constexpr size_t QueueCapacity = 1024;

    // editor values
    float loopSize = 100.0f;

    CPUTest() = default;
    CPUTest(const CPUTest& other);   // a copy gets its own pool when it starts

    void Init() override;
    void EndTesting() override;

    // physics step
    void FixedUpdate() override;
    // lifecycle
    void OnDestroy() override;

    // One step's work: returns its main-thread duration in milliseconds.
    double RunStep();
    // Records a step's duration and updates the mean.
    void AddStepDuration(double milliseconds);

    // The text the tasks work on. The process's standard input is never read: the phone's
    // process has none, so the text is empty there too.
    static std::string InputText() { return std::string(); }

    // The regex-redux substitutions applied in order; returns the resulting length.
    static size_t Substitute(std::string text);
    // The text in as many pieces as there are processors, the last taking the rest.
    static std::vector<std::string> Chunks(const std::string& sequence);
    // For each variant pattern in order, its number of matches in the text.
    static std::vector<int> CountRegexes(const std::string& chunk);

    // Tasks started per step.
    int TasksPerStep() const { return static_cast<int>(loopSize * point); }

    // state, for tests
    double meanDuration() const { return meanDuration_; }
    double lastDuration() const { return lastDuration_; }
    const std::vector<double>& durations() const { return durations_; }
    bool running() const { return running_; }
    const std::shared_ptr<WorkerPool>& workers() const { return workers_; }
    // Waits until every started task has finished (tests).
    void DrainTasks();

private:
    double stepStart_ = 0.0;
    double lastDuration_ = 0.0;
    double meanDuration_ = 0.0;
    std::vector<double> durations_;
    float timeLeft_ = 0.0f;
    bool running_ = false;
    std::shared_ptr<WorkerPool> workers_;
};

} // namespace game
