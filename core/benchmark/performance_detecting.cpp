/*
 * Start adds up the expected time and starts the first group. Its tests report through their end
 * events to EndTest, which records the scores and leaves the group when all its tests have ended
 * or the mean falls below ResultToMidQuality. StartGroup then starts the next group or concludes,
 * which sets the quality level, stores the flag and loads the menu. FixedUpdate only drives the
 * progress display and doesn't decide when testing ends.
 */
#include "core/benchmark/performance_detecting.h"

#include <algorithm>

#include "ads_bridge/ads/ads_manager.h"
#include "core/saved_data/base_profile.h"
#include "core/utils/invariant_text.h"
#include "core/scenes/load_scene_controller.h"
#include "core/quality/quality_manager.h"
#include "core/quality/system_settings_list.h"

namespace game {

METHODS(PerformanceDetecting, {"PlayAnyway", &PerformanceDetecting::PlayAnyway},
        {"PlayBonusGame", &PerformanceDetecting::PlayBonusGame});

namespace {
// PerformanceDetectingManager reads the same key in the menu scene, so both must keep using this
// setting.
const std::string PerformanceDetectedKey(ToString(SystemSettingsList::PerformanceDetected));
} // namespace

bool PerformanceDetecting::MinimumRequirements() const {
    return static_cast<float>(SystemInfo::systemMemorySize()) < MinRam;
}

void PerformanceDetecting::Start() {
    testingStarted_ = true;
    if (Test) Test->text = std::to_string(SystemInfo::systemMemorySize());
    if (MinimumRequirements()) {
        // With the default thresholds a score of 0 exceeds none of them, so the quality level
        // stays as it is, while the flag is still stored and the menu loaded.
        Сonclude(0.0f);
        return;
    }
    // The estimate is known before the first group starts, so that a benchmark that
    // concludes at once (no tests at all) shows it done.
    float total = 0.0f;
    // Tests of a group run side by side, so a group takes as long as its longest test, and the
    // groups add up: tests of 1 s and 3 s, then one of 2 s, give 5 s.
    for (const TestGroup& group : TestGroups) {
        float longest = 0.0f;
        for (const auto& test : group.PerformanceTests)
            if (test) longest = std::max(longest, test->DetectingTime);
        total += longest;
    }
    estimatedTime_ = maxTime_ = total;
    if (ProgressBar) ProgressBar->set_maxValue(maxTime_);
    groupIndex_ = 0;
    StartGroup();
}

void PerformanceDetecting::StartGroup() {
    // A group without tests would never report: it is passed over.
    while (groupIndex_ < static_cast<int>(TestGroups.size()) && TestGroups[groupIndex_].PerformanceTests.empty())
        ++groupIndex_;
    const bool more = groupIndex_ < static_cast<int>(TestGroups.size());
    // A later group runs only while the mean is at least ResultToMidQuality. The check for no
    // results is needed because the mean is then NaN, which fails the comparison and would end the
    // testing before the first group.
    if (more && (results_.empty() || CalcResult() >= ResultToMidQuality)) {
        for (const auto& ref : TestGroups[groupIndex_].PerformanceTests) {
            PerformanceTest* test = ref.get();
            if (!test) continue;
            test->Init();
            // The subscription follows Init, so a test must not report from inside Init: this
            // object would not hear it.
            subscriptions_.push_back({ref, test->EndTestingEvent.Subscribe(this, &PerformanceDetecting::EndTest)});
        }
        return;
    }
    Сonclude(CalcResult());
}

bool PerformanceDetecting::InCurrentGroup(const PerformanceTest* test) const {
    // After the last group the index equals the number of groups, so it must be checked before it
    // is used.
    if (groupIndex_ >= static_cast<int>(TestGroups.size())) return false;
    const auto& tests = TestGroups[groupIndex_].PerformanceTests;
    return std::any_of(tests.begin(), tests.end(), [&](const auto& t) { return t.get() == test; });
}

void PerformanceDetecting::EndTest(float result, PerformanceTest* test) {
    if (concluded_) return;
    // Tests of a group left early keep running; what they report changes nothing.
    if (!test || !InCurrentGroup(test)) return;
    if (!test->IsNotReturnResults) {
        // A test that reports again replaces its earlier score, so it weighs only once in the
        // mean.
        auto it = std::find_if(results_.begin(), results_.end(), [&](const Score& s) { return s.test.get() == test; });
        if (it != results_.end()) it->score = result;
        else results_.push_back({test, result});
    }
    const auto& tests = TestGroups[groupIndex_].PerformanceTests;
    // The reporting test already counts as ended, because IsEnd is set before the event is raised.
    const bool someRunning = std::any_of(tests.begin(), tests.end(), [](const auto& t) { return t && !t->IsEnd; });
    // A low mean ends the group early: with the default threshold of 50, scores of 30 and 60 give
    // 45, so a third test is not waited for and StartGroup then concludes. While no score is
    // recorded, the group waits for all its tests.
    if (someRunning && (results_.empty() || CalcResult() >= ResultToMidQuality)) return;
    LeaveGroup();
}

void PerformanceDetecting::LeaveGroup() {
    // The old listeners go before StartGroup adds those of the next group to the same list. This
    // runs from within a test's end event, so a listener is removed while that event is being
    // raised.
    Unsubscribe();
    ++groupIndex_;
    StartGroup();
}

void PerformanceDetecting::Unsubscribe() {
    for (auto& s : subscriptions_)
        if (PerformanceTest* test = s.test.get()) test->EndTestingEvent.Unsubscribe(s.token);
    // Emptying the list makes a second call do nothing, as happens when the object is destroyed
    // after concluding.
    subscriptions_.clear();
}

float PerformanceDetecting::CalcResult() const {
    if (results_.empty()) return std::numeric_limits<float>::quiet_NaN();
    float sum = 0.0f;
    for (const Score& s : results_) sum += s.score;
    return sum / static_cast<float>(results_.size());
}

void PerformanceDetecting::Сonclude(float res) {
    // From here on EndTest ignores every report. The thresholds below are exclusive: with the
    // defaults, 70 gives mid quality, 71 gives high, and 20 or less changes nothing.
    concluded_ = true;
    concludedResult_ = res;
    // With no time left, the next FixedUpdate shows 100% and hides the bar.
    estimatedTime_ = 0.0f;
    Unsubscribe();
    // The first threshold exceeded decides; with no score (NaN) none is.
    if (res > ResultToUltraQuality) QualityManager::ChangeQuality(QualityManager::UltraQualityLevelIndex, false);
    else if (res > ResultToHighQuality) QualityManager::ChangeQuality(QualityManager::HighQualityLevelIndex, false);
    else if (res > ResultToMidQuality) QualityManager::ChangeQuality(QualityManager::MidQualityLevelIndex, false);
    else if (res > ResultToLowQuality) QualityManager::ChangeQuality(QualityManager::LowQualityLevelIndex, false);
    // Stored before the menu loads, so that PerformanceDetectingManager finds it there and doesn't
    // start the benchmark again.
    BaseProfile::StoreValue<bool>(true, PerformanceDetectedKey);
    if (ResultPanel) ResultPanel->SetActive(false);
    if (MainMenuLoader) MainMenuLoader->Load();
}

void PerformanceDetecting::PlayAnyway() {
    if (ResultPanel) ResultPanel->SetActive(false);
    BaseProfile::StoreValue<bool>(true, PerformanceDetectedKey);
    AdsManager::ShowFullscreenAd();
    if (MainMenuLoader) MainMenuLoader->Load();
}

// Unlike PlayAnyway, this doesn't store the flag, so unless it was stored earlier the menu will
// lead to the benchmark again.
void PerformanceDetecting::PlayBonusGame() {
    if (ResultPanel) ResultPanel->SetActive(false);
    AdsManager::ShowFullscreenAd();
    if (BonusGameLoader) BonusGameLoader->Load();
}

void PerformanceDetecting::FixedUpdate() {
    if (!testingStarted_) return;
    estimatedTime_ -= Time::fixedDeltaTime;
    if (estimatedTime_ > 0.0f) {
        // With 4 s in all and 1 s left the fraction is 0.75: the bar stands at 3 and the text
        // reads "75%". Time left above zero implies a maxTime_ above zero, so the division is
        // sound.
        const float fraction = 1.0f - estimatedTime_ / maxTime_;
        if (ProgressBar) ProgressBar->set_value(fraction * maxTime_);
        if (ProgressText) ProgressText->text = std::to_string(static_cast<int>(fraction * 100.0f)) + "%";
    } else {
        // The display follows the estimate alone and can reach 100% while tests are still running.
        if (ProgressText) ProgressText->text = "100%";
        if (ProgressBar) {
            ProgressBar->set_value(ProgressBar->maxValue());
            ProgressBar->gameObject()->SetActive(false);
        }
    }
}

void PerformanceDetecting::OnGUI() {
    if (!IsDebug) return;
    const Color previous = GUI::color;
    GUI::color = Color::gray;
    GUI::Box(Rect(15, 60, 500, 200), "");
    // GUI::color is shared, so it is put back to keep the gray off whatever is drawn next.
    GUI::color = previous;
    const std::string memory = Test ? Test->text : std::string();
    const std::pair<float, std::string> lines[] = {
        {60.0f, "Result: " + InvariantText(CalcResult())},
        {120.0f, "Test ended: " + std::to_string(results_.size())},
        {180.0f, "RAM: " + memory},
    };
    // A shadowed label: black one size larger, then white over it.
    GUIStyle shadow = GUI::skin().label;
    shadow.fontSize = 62;
    shadow.normal.textColor = Color::black;
    GUIStyle face = GUI::skin().label;
    face.fontSize = 60;
    face.normal.textColor = Color::white;
    for (const auto& [y, text] : lines) {
        GUI::Label(Rect(22, y, 500, 70), text, shadow);
        GUI::Label(Rect(20, y, 500, 70), text, face);
    }
}

// The tests may outlive this object, and their events must not call it once it is gone.
void PerformanceDetecting::OnDestroy() { Unsubscribe(); }

} // namespace game
