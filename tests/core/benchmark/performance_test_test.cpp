/*
 * Drives the frame-rate, creation and processor tests of the benchmark with fixed frame times and
 * checks the scores they report. MakeTest adds a test to a new object, sets its time and
 * subscribes Reports to its end event; the test then calls Init, steps frames and reads the
 * recorded scores. Because the frame times are chosen, the exact step on which a test ends can be
 * worked out. The processor test runs real tasks on a worker pool, so its timings are compared by
 * formula and its task counts only after draining. The last test checks the text work of those
 * tasks without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/benchmark/cpu_test.h"
#include "core/benchmark/fps_test.h"
#include "core/benchmark/instantiate_test.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

// Records what a test reports through its end event.
struct Reports {
    // The two lists grow together: scores[i] was reported by tests[i]. Their size also shows
    // whether a test reported more than once.
    std::vector<float> scores;
    std::vector<PerformanceTest*> tests;
    // The subscription holds a pointer to this object, so it must stay in place for as long as the
    // test can report.
    void Listen(PerformanceTest* test) {
        test->EndTestingEvent.Subscribe([this](float score, PerformanceTest* t) {
            scores.push_back(score);
            tests.push_back(t);
        });
    }
};

class PerformanceTestsTest : public fixtures::EngineTest {
protected:
    // Listens before returning, so no report can be missed, even one made during Init.
    template <class T>
    T* MakeTest(float detectingTime) {
        GameObject* go = GameObject::Create("Test");
        T* test = go->AddComponent<T>();
        test->DetectingTime = detectingTime;
        reports.Listen(test);
        return test;
    }
    Reports reports;
};

// 250 frames of 0.01996 s make 4.99 s, just inside the 5 s; the 251st brings 5.00996 s. The odd
// frame time keeps the end clear of a rounding tie.
TEST_F(PerformanceTestsTest, FpsTestScoresTheFramesCountedAgainstItsMaximum) {
    FpsTest* test = MakeTest<FpsTest>(5.0f);
    Frame(0.01996f);   // it counts nothing before Init
    test->Init();
    // 250 frames fit in 5 s at this frame time; the 251st ends the test.
    Frames(250, 0.01996f);
    EXPECT_TRUE(reports.scores.empty());
    EXPECT_TRUE(test->running());
    Frame(0.01996f);
    ASSERT_EQ(reports.scores.size(), 1u);
    // 250 frames in 5 s are 50 a second; against the maximum of 58 that gives 86.2. The frame that
    // ends the test is not counted.
    EXPECT_NEAR(reports.scores[0], 250.0f / 5.0f * 100.0f / 58.0f, 1e-3f);   // 86.2
    EXPECT_EQ(reports.tests[0], test);
    EXPECT_TRUE(test->IsEnd);
    EXPECT_FALSE(test->running());
    EXPECT_EQ(test->GetResult(), reports.scores[0]);
    Frames(10, 0.01996f);
    EXPECT_EQ(reports.scores.size(), 1u);
}

// 200 objects in 2 s give an interval of 0.01 s, so a step of 0.02 s creates 2. The first step
// creates none, hence step n has made 2 × (n − 1): 198 at step 100 and 200 at step 101.
TEST_F(PerformanceTestsTest, InstantiateTestCreatesTwicePerStepAfterItsFirstIntervalAndEndsOnStep101) {
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* box = scene.CreateTemplate("Box");
    GameObject* point = GameObject::Create("Point");
    point->transform()->set_position(Vector3(1, 2, 3));
    InstantiateTest* test = MakeTest<InstantiateTest>(2.0f);
    test->InstantiateObjects = {box};
    test->InstantiatePoints = {point->transform()};
    test->InstantiateObjectsCount = 200.0f;
    test->MaxObjectOnScene = 50.0f;
    // Result is the starting score, from which failed creations are taken off; with none failing,
    // it is reported unchanged.
    test->Result = 100.0f;
    Frame(0.02f);
    test->Init();
    EXPECT_FLOAT_EQ(test->objectsPerStep(), 2.0f);   // the interval of 0.01 s is shorter than a step
    Frame(0.02f);
    EXPECT_EQ(test->creationCount(), 0);
    Frame(0.02f);
    EXPECT_EQ(test->creationCount(), 2);
    ASSERT_EQ(test->createdObjects().size(), 2u);
    GameObject* first = test->createdObjects()[0].get();
    EXPECT_EQ(first->name, "0");
    EXPECT_EQ(test->createdObjects()[1]->name, "1");
    EXPECT_EQ(first->transform()->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(first->activeSelf());
    // The raw pointer would dangle once the object is destroyed. The Ref turns false instead,
    // which is how the removal of the oldest copy is seen below.
    Ref<GameObject> oldest = first;
    Frames(98, 0.02f);   // step 100
    EXPECT_EQ(test->creationCount(), 198);
    EXPECT_TRUE(reports.scores.empty());
    EXPECT_EQ(test->createdObjects().size(), 50u);   // the oldest copies were destroyed
    EXPECT_FALSE(oldest);
    Frame(0.02f);   // step 101
    EXPECT_EQ(test->creationCount(), 200);
    ASSERT_EQ(reports.scores.size(), 1u);
    EXPECT_EQ(reports.scores[0], 100.0f);
    EXPECT_TRUE(log.Contains(LogType::Log, "Test 100"));
    Frames(5, 0.02f);
    EXPECT_EQ(test->creationCount(), 200);
}

// The interval is 0.03 / 5 = 0.006 s, so a step of 0.02 s has room for 3 whole creations.
TEST_F(PerformanceTestsTest, InstantiateTestEndsAtLeastAtItsCountAndChargesFailedCreations) {
    InstantiateTest* test = MakeTest<InstantiateTest>(0.03f);
    test->InstantiateObjectsCount = 5.0f;   // 3 per step: the count is not a multiple
    test->Result = 100.0f;                  // no points, no templates: every creation fails
    test->Init();
    EXPECT_FLOAT_EQ(test->objectsPerStep(), 0.02f / (0.03f / 5.0f));
    Frames(3, 0.02f);   // nothing on the first step, then 3 failures on each
    // Three steps are 0.06 s, twice the test's time, yet it goes on: failures do not raise the
    // creation count, and the count decides the end.
    EXPECT_TRUE(reports.scores.empty());
    EXPECT_EQ(test->creationCount(), 0);
    // Each failure costs 10 points and logs one exception: 100 − 6 × 10 = 40.
    EXPECT_FLOAT_EQ(test->Result, 100.0f - 10.0f * 6.0f);
    EXPECT_EQ(log.Count(LogType::Exception), 6);

    GameObject* point = GameObject::Create("Point");
    test->InstantiatePoints = {point->transform()};
    test->InstantiateObjects = {SceneManager::GetActiveScene().CreateTemplate("Box")};
    Frames(2, 0.02f);
    EXPECT_EQ(test->creationCount(), 5);   // capped at the count
    ASSERT_EQ(reports.scores.size(), 1u);
    EXPECT_FLOAT_EQ(reports.scores[0], 40.0f);
}

// Durations are fed in by hand and Init is not called, so the score is exact: the mean of 1 and 2
// is 1.5, and 100 − 2 × 1.5 = 97.
TEST_F(PerformanceTestsTest, CpuTestScoresTwiceTheMeanStepTimeBelow100) {
    CPUTest* test = MakeTest<CPUTest>(1.0f);
    test->AddStepDuration(1.0);
    test->AddStepDuration(2.0);
    EXPECT_DOUBLE_EQ(test->meanDuration(), 1.5);
    EXPECT_DOUBLE_EQ(test->lastDuration(), 2.0);
    test->EndTesting();
    ASSERT_EQ(reports.scores.size(), 1u);
    EXPECT_FLOAT_EQ(reports.scores[0], 97.0f);
    EXPECT_TRUE(test->IsEnd);
    EXPECT_TRUE(log.Contains(LogType::Log, "97"));
}

TEST_F(PerformanceTestsTest, CpuTestStartsItsTasksOnTheWorkerPoolEveryStepForItsTime) {
    CPUTest* test = MakeTest<CPUTest>(0.1f);
    EXPECT_EQ(test->TasksPerStep(), 27);
    test->Init();
    ASSERT_NE(test->workers(), nullptr);
    Frames(4, 0.02f);
    EXPECT_TRUE(reports.scores.empty());
    Frame(0.02f);   // the fifth step spends the last of its time
    ASSERT_EQ(reports.scores.size(), 1u);
    EXPECT_EQ(test->durations().size(), 5u);
    EXPECT_FALSE(test->running());
    for (double d : test->durations()) EXPECT_GE(d, 0.0);
    // Real step times differ between runs, so the expected score is computed from the recorded
    // mean.
    EXPECT_FLOAT_EQ(reports.scores[0], static_cast<float>(100.0 - 2.0 * test->meanDuration()));
    // The pool may still be working when the score is reported; counting before the drain would
    // depend on timing. Afterwards each of the 5 × 27 = 135 tasks is either completed or dropped.
    test->DrainTasks();
    EXPECT_EQ(test->workers()->completed() + test->workers()->dropped(), 5u * 27u);
    Frames(3, 0.02f);
    EXPECT_EQ(test->durations().size(), 5u);
}

TEST_F(PerformanceTestsTest, CpuTestTasksAreDrainedWhenTheTestGoesAway) {
    CPUTest* test = MakeTest<CPUTest>(10.0f);
    test->Init();
    Frames(10, 0.02f);
    // The shared pointer keeps the pool alive after its test is destroyed, so its final state can
    // still be read.
    std::shared_ptr<WorkerPool> workers = test->workers();
    Object::Destroy(test->gameObject());
    Frame(0.02f);
    // Destroying waited for every task started; the pool accepts no more.
    EXPECT_FALSE(workers->accepting());
    EXPECT_EQ(workers->queued(), 0u);
    EXPECT_EQ(workers->completed() + workers->dropped(), 11u * 27u);   // the last frame stepped once more
}

TEST(CpuTestWork, RegexReduxSubstitutionsChunksAndVariantCounts) {
    EXPECT_EQ(CPUTest::InputText(), "");
    EXPECT_EQ(CPUTest::Substitute(""), 0u);
    // Substitute returns the length of the text after all replacements: four letters shrink to a
    // single "|".
    EXPECT_EQ(CPUTest::Substitute("tHaN"), 1u);        // <4> becomes |
    EXPECT_EQ(CPUTest::Substitute("aNDxBY"), 1u);      // <3>x<2>, |x|, then -
    EXPECT_EQ(CPUTest::Substitute("gcgc"), 4u);        // nothing to replace

    SystemInfo::SetProcessorCountOverride(4);
    // With 4 processors, 10 characters give 10 / 4 = 2 per chunk, and the last chunk also takes
    // the remainder, so it holds 4.
    auto chunks = CPUTest::Chunks("0123456789");
    SystemInfo::ClearProcessorCountOverride();
    EXPECT_EQ(chunks, (std::vector<std::string>{"01", "23", "45", "6789"}));

    auto counts = CPUTest::CountRegexes("agggtaaa tttaccct agggtaaa");
    ASSERT_EQ(counts.size(), 9u);
    // The first variant matches both strands: "agggtaaa" twice and its reverse complement
    // "tttaccct" once.
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[8], 0);
}

} // namespace
