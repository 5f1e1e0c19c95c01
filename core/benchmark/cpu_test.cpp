/*
 * Times a batch of string work in each physics step and turns the mean into a score. Init sets the
 * countdown and the worker pool, FixedUpdate runs and records the steps, and EndTesting publishes
 * the result once the countdown is over. The substitutions run on the workers, so the measured
 * time holds their queueing, not their completion.
 */
#include "core/benchmark/cpu_test.h"

#include <numeric>

#include "core/utils/invariant_text.h"
#include "core/benchmark/variants.h"

namespace game {

namespace {

// The header alternative takes its line break along: ">id\nAC\nGT\n" becomes "ACGT".
const Regex& HeadersAndLineBreaks() {
    static const Regex regex(">.*\n|\n");
    return regex;
}

struct Substitution {
    Regex pattern;
    std::string replacement;
};

// The order matters, as later patterns work on what earlier ones insert: "tHaNcBY" becomes
// "<4>cBY", "<4>c<2>", "|c|" and at last "-".
const std::vector<Substitution>& Substitutions() {
    static const std::vector<Substitution> list = {
        {Regex("tHa[Nt]"), "<4>"},
        {Regex("aND|caN|Ha[DS]|WaS"), "<3>"},
        {Regex("a[NSt]|BY"), "<2>"},
        {Regex("<[^>]*>"), "|"},
        {Regex("\\|[^|][^|]*\\|"), "-"},
    };
    return list;
}

} // namespace

// The worker pool is left out, so a copy gets its own in Init and does not share one that the
// other shuts down.
CPUTest::CPUTest(const CPUTest& other)
    : PerformanceTest(other), loopSize(other.loopSize), stepStart_(other.stepStart_),
      lastDuration_(other.lastDuration_), meanDuration_(other.meanDuration_), durations_(other.durations_),
      timeLeft_(other.timeLeft_), running_(other.running_) {}

void CPUTest::Init() {
    meanDuration_ = 0.0;
    lastDuration_ = 0.0;
    timeLeft_ = DetectingTime;
    running_ = true;
    if (!workers_) workers_ = std::make_shared<WorkerPool>(SystemInfo::processorCount(), QueueCapacity);
}

void CPUTest::FixedUpdate() {
    if (!running_ || IsEnd) return;
    AddStepDuration(RunStep());
    // The countdown runs in physics time, so the number of steps is the same however slow they
    // are.
    timeLeft_ -= Time::fixedDeltaTime;
    if (timeLeft_ <= 0.0f) {
        running_ = false;
        EndTesting();
    }
}

double CPUTest::RunStep() {
    Stopwatch watch = Stopwatch::StartNew();
    const int tasks = TasksPerStep();
    for (int i = 0; i < tasks; ++i) {
        std::string text = HeadersAndLineBreaks().Replace(InputText(), "");
        if (workers_) workers_->TryEnqueue([text = std::move(text)] { (void)Substitute(text); });
        // The copy itself is the load being measured; its contents are not used.
        std::vector<std::string> variants = Variants::variantsCopy();
        (void)variants;
    }
    return watch.Elapsed().TotalMilliseconds();
}

void CPUTest::AddStepDuration(double milliseconds) {
    lastDuration_ = milliseconds;
    // Added before the mean is taken, so the divisor is at least 1.
    durations_.push_back(milliseconds);
    meanDuration_ = std::accumulate(durations_.begin(), durations_.end(), 0.0) / static_cast<double>(durations_.size());
}

void CPUTest::EndTesting() {
    // A mean of 10 ms scores 80 and 50 ms scores 0; slower steps give a negative result.
    Result = static_cast<float>(100.0 - 2.0 * meanDuration_);
    Debug::Log(InvariantText(Result));
    CallEndTestingEvent(Result, this);
}

void CPUTest::OnDestroy() {
    if (workers_) workers_->Shutdown();
}

void CPUTest::DrainTasks() {
    if (workers_) workers_->WaitIdle();
}

size_t CPUTest::Substitute(std::string text) {
    for (const auto& s : Substitutions()) text = s.pattern.Replace(text, s.replacement);
    return text.size();
}

std::vector<std::string> CPUTest::Chunks(const std::string& sequence) {
    const int count = SystemInfo::processorCount();
    const size_t size = sequence.size() / static_cast<size_t>(count);
    std::vector<std::string> chunks;
    chunks.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const size_t start = static_cast<size_t>(i) * size;
        // The last chunk takes the remainder: 10 characters on 4 processors give 2, 2, 2 and 4.
        // With fewer characters than processors, the last chunk holds them all and the others are
        // empty.
        chunks.push_back(i == count - 1 ? sequence.substr(start) : sequence.substr(start, size));
    }
    return chunks;
}

std::vector<int> CPUTest::CountRegexes(const std::string& chunk) {
    std::vector<int> counts;
    // The counts keep the order of the variants, one for each pattern.
    for (const auto& pattern : Variants::variantsCopy()) counts.push_back(Regex(pattern).Count(chunk));
    return counts;
}

} // namespace game
