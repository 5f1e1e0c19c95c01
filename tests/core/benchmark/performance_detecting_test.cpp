#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "core/scenes/load_scene_controller.h"
#include "core/benchmark/performance_detecting.h"
#include "core/quality/quality_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

// A test that runs until the test script makes it report a score.
class ScriptedTest : public PerformanceTest {
    COMPONENT(ScriptedTest)
public:
    int inits = 0;
    void Init() override { ++inits; }
    void EndTesting() override { CallEndTestingEvent(Result, this); }
    void Report(float score) {
        Result = score;
        EndTesting();
    }
};

// A benchmark scene built from a table of groups of scripted tests, beside a "Menu" and a
// "Game" scene to return to.
class PerformanceDetectingTest : public fixtures::EngineTest {
protected:
    struct TestSpec {
        float detectingTime = 1.0f;
        bool notReturning = false;
    };
    using GroupSpec = std::vector<TestSpec>;

    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        Clock::SetSleepHook([this](int ms) { slept.push_back(ms); });
        SystemInfo::SetSystemMemorySizeOverride(2048);
        SceneManager::RegisterScene("Menu", 0, [](Scene&) { GameObject::Create("Menu root"); });
        SceneManager::RegisterScene("Game", 1, [](Scene&) { GameObject::Create("Game root"); });
        SceneManager::RegisterScene("PerformanceDetecting", 2, [this](Scene& scene) { Build(scene); });
    }
    void TearDown() override {
        SystemInfo::ClearSystemMemorySizeOverride();
        Clock::ResetSleepHook();
        EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
    }

    void Build(Scene&) {
        GameObject* root = GameObject::Create("PerformanceDetecting");
        benchmark = root->AddComponent<PerformanceDetecting>();
        benchmark->IsDebug = debug;
        tests.clear();
        for (size_t g = 0; g < groups.size(); ++g) {
            PerformanceDetecting::TestGroup group;
            group.Name = "Group " + std::to_string(g);
            for (const TestSpec& planned : groups[g]) {
                auto* test = GameObject::Create("Test", root->transform())->AddComponent<ScriptedTest>();
                test->DetectingTime = planned.detectingTime;
                test->IsNotReturnResults = planned.notReturning;
                group.PerformanceTests.push_back(test);
                tests.push_back(test);
            }
            benchmark->TestGroups.push_back(group);
        }
        GameObject* ui = GameObject::Create("UI");
        benchmark->ResultPanel = GameObject::Create("ResultPanel", ui->transform());
        auto* bar = GameObject::Create("ProgressBar", ui->transform())->AddComponent<Slider>();
        benchmark->ProgressBar = bar;
        benchmark->ProgressText = GameObject::Create("ProgressText", ui->transform())->AddComponent<Text>();
        benchmark->Test = GameObject::Create("Memory", ui->transform())->AddComponent<Text>();
        auto* menuLoader = GameObject::Create("MainMenuLoader")->AddComponent<LoadSceneController>();
        menuLoader->SceneToLoad = Constants::Scenes::Menu;
        menuLoader->Delay = 0.1f;   // leaves a few frames to look at the concluded benchmark
        benchmark->MainMenuLoader = menuLoader;
        auto* bonusLoader = GameObject::Create("BonusGameLoader")->AddComponent<LoadSceneController>();
        bonusLoader->SceneToLoad = Constants::Scenes::Game;
        bonusLoader->Delay = 0.1f;
        benchmark->BonusGameLoader = bonusLoader;
    }

    // Loads the benchmark scene and runs its first frame (the benchmark starts).
    void Start() {
        SceneManager::LoadScene("PerformanceDetecting");
        Frame();
        Frame();
        ASSERT_TRUE(benchmark);
    }
    ScriptedTest* T(int index) { return tests[static_cast<size_t>(index)].get(); }
    std::string Active() { return SceneManager::GetActiveScene().name(); }
    bool Detected() { return BaseProfile::ResolveValue<bool>("PerformanceDetected", false); }

    std::vector<GroupSpec> groups;
    bool debug = false;
    Ref<PerformanceDetecting> benchmark;
    std::vector<Ref<ScriptedTest>> tests;
    std::vector<int> slept;
};

TEST_F(PerformanceDetectingTest, UnderTheMemoryGateItConcludesAtOnceWithoutATestOrALevel) {
    SystemInfo::SetSystemMemorySizeOverride(512);
    groups = {{{}}, {{}}};
    Start();
    Ref<ScriptedTest> first = T(0);
    EXPECT_TRUE(benchmark->MinimumRequirements());
    EXPECT_TRUE(benchmark->concluded());
    EXPECT_EQ(first->inits, 0);
    EXPECT_EQ(benchmark->Test->text, "512");
    EXPECT_FALSE(benchmark->ResultPanel->activeSelf());
    EXPECT_FALSE(BaseProfile::HasKey("QualityLevel"));   // the level is not changed
    EXPECT_TRUE(Detected());
    Frames(6);   // the menu loader's delayed call, the block, the load
    EXPECT_EQ(slept, std::vector<int>{500});
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(PerformanceDetectingTest, TheMeanScoreChoosesTheLevelByTheFirstThresholdExceeded) {
    struct Case {
        float score;
        int level;   // -1: unchanged
    };
    const Case cases[] = {
        {100.0f, 9}, {95.01f, 9}, {95.0f, 8}, {70.01f, 8}, {70.0f, 7}, {50.01f, 7},
        {50.0f, 6},  {20.01f, 6}, {20.0f, -1}, {0.0f, -1}, {-40.0f, -1},
    };
    groups = {{{}}};
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        Start();
        T(0)->Report(c.score);
        EXPECT_TRUE(benchmark->concluded()) << c.score;
        EXPECT_EQ(benchmark->concludedResult(), c.score);
        if (c.level < 0) EXPECT_FALSE(BaseProfile::HasKey("QualityLevel")) << c.score;
        else EXPECT_EQ(QualityManager::QualityLevel(), c.level) << c.score;
        EXPECT_TRUE(Detected());
        Frames(6);
        EXPECT_EQ(Active(), "Menu") << c.score;
    }
}

TEST_F(PerformanceDetectingTest, AFurtherGroupRunsOnlyWhileTheMeanIsAtLeast50) {
    groups = {{{}, {}}, {{}}};
    Start();
    EXPECT_EQ(T(0)->inits, 1);
    EXPECT_EQ(T(1)->inits, 1);
    EXPECT_EQ(T(2)->inits, 0);
    T(0)->Report(40.0f);   // below 50 while its other test still runs: the group and the benchmark end
    EXPECT_TRUE(benchmark->concluded());
    EXPECT_EQ(T(2)->inits, 0);
    EXPECT_EQ(QualityManager::QualityLevel(), 6);

    Start();
    T(0)->Report(60.0f);   // at least 50: the group waits for its other test
    EXPECT_FALSE(benchmark->concluded());
    EXPECT_EQ(benchmark->groupIndex(), 0);
    T(1)->Report(40.0f);   // the group ends with a mean of 50: the second group runs
    EXPECT_FALSE(benchmark->concluded());
    EXPECT_EQ(benchmark->groupIndex(), 1);
    EXPECT_EQ(T(2)->inits, 1);
    T(2)->Report(99.0f);
    EXPECT_TRUE(benchmark->concluded());
    EXPECT_FLOAT_EQ(benchmark->concludedResult(), (60.0f + 40.0f + 99.0f) / 3.0f);
    EXPECT_EQ(QualityManager::QualityLevel(), 7);

    PlayerPrefs::DeleteAll();
    Start();
    T(0)->Report(49.0f);
    T(1)->Report(49.0f);   // never reached: the first report ended the group and the benchmark
    EXPECT_TRUE(benchmark->concluded());
    EXPECT_EQ(T(2)->inits, 0);
    EXPECT_FLOAT_EQ(benchmark->concludedResult(), 49.0f);
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
}

TEST_F(PerformanceDetectingTest, ReportsAfterTheEndAndFromOutsideTheGroupChangeNothing) {
    groups = {{{}, {}}, {{}}};
    Start();
    T(2)->Report(10.0f);   // a test of a group that has not started
    EXPECT_EQ(benchmark->recordedCount(), 0);
    EXPECT_FALSE(benchmark->concluded());
    T(0)->Report(30.0f);
    ASSERT_TRUE(benchmark->concluded());
    T(1)->Report(100.0f);  // still running when the benchmark concluded
    EXPECT_EQ(benchmark->recordedCount(), 1);
    EXPECT_EQ(benchmark->CalcResult(), 30.0f);
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
}

TEST_F(PerformanceDetectingTest, EmptyGroupsAreSkippedAndUnrecordedGroupsCountAsNoScore) {
    groups = {{}, {{1.0f, true}}, {}, {{}}};
    Start();
    EXPECT_EQ(benchmark->groupIndex(), 1);
    EXPECT_EQ(T(0)->inits, 1);
    T(0)->Report(10.0f);   // not recorded: the mean is still undefined and the next group runs
    EXPECT_EQ(benchmark->recordedCount(), 0);
    EXPECT_EQ(benchmark->groupIndex(), 3);
    EXPECT_EQ(T(1)->inits, 1);
    T(1)->Report(80.0f);
    EXPECT_TRUE(benchmark->concluded());
    EXPECT_EQ(QualityManager::QualityLevel(), 8);

    // Nothing recorded at all: concluded with no score, the level unchanged.
    PlayerPrefs::DeleteAll();
    groups = {{{1.0f, true}}, {}};
    Start();
    T(0)->Report(99.0f);
    EXPECT_TRUE(benchmark->concluded());
    EXPECT_TRUE(std::isnan(benchmark->concludedResult()));
    EXPECT_FALSE(BaseProfile::HasKey("QualityLevel"));
    EXPECT_TRUE(Detected());

    // No tests in any group: concluded at once.
    PlayerPrefs::DeleteAll();
    groups = {{}, {}};
    Start();
    EXPECT_TRUE(benchmark->concluded());
    EXPECT_TRUE(Detected());
}

TEST_F(PerformanceDetectingTest, ProgressRunsOverTheLongestTestOfEachGroup) {
    groups = {{{1.0f}, {2.0f}}, {{1.0f}}};
    Start();
    EXPECT_FLOAT_EQ(benchmark->ProgressBar->maxValue(), 3.0f);
    // One fixed step since it started.
    EXPECT_FLOAT_EQ(benchmark->estimatedTime(), 3.0f - 0.02f);
    // Each step of 0.02 s is 2/3 of a percent of the 3 s: the text is the fraction done,
    // truncated to a whole percent. The steps chosen lie clear of whole percents, so the float
    // sums cannot tip them; rounding, or counting a step more or less, shows.
    struct Point {
        int steps;         // fixed steps since testing started
        const char* text;  // steps × 2/3, truncated
    };
    const Point points[] = {{1, "0%"},   {2, "1%"},   {4, "2%"},   {7, "4%"},   {8, "5%"},
                            {50, "33%"}, {74, "49%"}, {76, "50%"}, {148, "98%"}, {149, "99%"}};
    int steps = 1;
    for (const Point& point : points) {
        Frames(point.steps - steps);
        steps = point.steps;
        EXPECT_EQ(benchmark->ProgressText->text, point.text) << point.steps << " steps";
        EXPECT_NEAR(benchmark->ProgressBar->value(), 0.02f * static_cast<float>(point.steps), 1e-3f) << point.steps;
    }
    Frames(151 - steps);   // past the end (150 steps of floats leave a sliver of time)
    EXPECT_EQ(benchmark->ProgressText->text, "100%");
    EXPECT_FLOAT_EQ(benchmark->ProgressBar->value(), 3.0f);   // full
    EXPECT_FALSE(benchmark->ProgressBar->gameObject()->activeSelf());
}

TEST_F(PerformanceDetectingTest, ButtonsStoreTheFlagAndLoadTheMenuOrTheBonusGame) {
    groups = {{{}}};
    Start();
    benchmark->PlayAnyway();
    EXPECT_FALSE(benchmark->ResultPanel->activeSelf());
    EXPECT_TRUE(Detected());
    Frames(6);
    EXPECT_EQ(Active(), "Menu");

    PlayerPrefs::DeleteAll();
    Start();
    benchmark->PlayBonusGame();
    EXPECT_FALSE(benchmark->ResultPanel->activeSelf());
    Frames(6);
    EXPECT_EQ(Active(), "Game");
    EXPECT_FALSE(BaseProfile::HasKey("PerformanceDetected"));
}

TEST_F(PerformanceDetectingTest, TheDebugOverlayShowsTheMeanTheCountAndTheMemory) {
    debug = true;
    groups = {{{}, {}}};
    Start();
    T(0)->Report(80.0f);
    Frame();
    EXPECT_EQ(GUI::Find("Box").size(), 1u);
    const auto labels = GUI::Find("Label");
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[0]->text, "Result: 80");
    EXPECT_EQ(labels[0]->fontSize, 62);
    EXPECT_EQ(labels[1]->text, "Result: 80");
    EXPECT_EQ(labels[1]->rect, Rect(20, 60, 500, 70));
    EXPECT_EQ(labels[3]->text, "Test ended: 1");
    EXPECT_EQ(labels[5]->text, "RAM: 2048");
}

} // namespace
