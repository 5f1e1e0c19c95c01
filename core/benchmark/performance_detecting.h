#pragma once
#include <limits>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/benchmark/performance_test.h"

namespace game {

class LoadSceneController;

// The first-run benchmark: runs groups of tests one after another (the tests of a group
// side by side), turns the mean score into a quality level, records that the benchmark
// has run and loads the menu again. Devices with too little memory skip the tests.
class PerformanceDetecting : public Behaviour {
    COMPONENT(PerformanceDetecting)
public:
    // One group of tests that run side by side.
    struct TestGroup {
        std::string Name;
        std::vector<Ref<PerformanceTest>> PerformanceTests;
    };

    // editor values
    float ResultToUltraQuality = 95.0f;
    float ResultToHighQuality = 70.0f;
    float ResultToMidQuality = 50.0f;
    float ResultToLowQuality = 20.0f;
    float MinRam = 600.0f;   // megabytes
    std::vector<TestGroup> TestGroups;
    Ref<GameObject> ResultPanel;
    Ref<LoadSceneController> MainMenuLoader;
    Ref<LoadSceneController> BonusGameLoader;
    Ref<Slider> ProgressBar;
    Ref<Text> ProgressText;
    Ref<Text> Test;   // shows the memory size
    bool IsDebug = false;

    // The listener added to every started test's end event.
    void EndTest(float result, PerformanceTest* test);
    // The mean of the recorded scores; NaN while none is recorded.
    float CalcResult() const;
    // Ends the benchmark with a score (the first letter is the Cyrillic capital Es).
    void Сonclude(float res);
    void Conclude(float res) { Сonclude(res); }
    // Whether the system memory is below `MinRam`.
    bool MinimumRequirements() const;

    // button actions
    void PlayAnyway();
    void PlayBonusGame();

    // lifecycle
    void Start() override;
    void FixedUpdate() override;
    void OnGUI() override;
    void OnDestroy() override;

    // state, for the app and tests
    bool concluded() const { return concluded_; }
    bool testingStarted() const { return testingStarted_; }
    int groupIndex() const { return groupIndex_; }
    float estimatedTime() const { return estimatedTime_; }
    int recordedCount() const { return static_cast<int>(results_.size()); }
    // The score the benchmark concluded with (NaN: none).
    float concludedResult() const { return concludedResult_; }

private:
    struct Score {
        Ref<PerformanceTest> test;
        float score;
    };
    void StartGroup();
    void LeaveGroup();
    void Unsubscribe();
    bool InCurrentGroup(const PerformanceTest* test) const;

    float estimatedTime_ = 0.0f;
    float maxTime_ = 0.0f;
    int groupIndex_ = 0;
    std::vector<Score> results_;
    struct Subscription {
        Ref<PerformanceTest> test;
        EventToken token;
    };
    std::vector<Subscription> subscriptions_;
    bool concluded_ = false;
    bool testingStarted_ = false;
    float concludedResult_ = std::numeric_limits<float>::quiet_NaN();
};

} // namespace game
