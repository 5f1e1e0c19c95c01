/*
 * Runs the real benchmark scene of the content, from loading to the return to the menu. The
 * fixture replaces what would depend on the machine or last beyond a test: the saved values, the
 * blocking sleep and the memory size. One test inspects how the scene is wired, one lets the whole
 * benchmark run and compares the stored level with its score, and one starts below the memory
 * limit. The memory size must be set before the scene starts, as the benchmark decides by it at
 * once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/layers.h"
#include "content/scene_builders.h"
#include "content/scenes.h"
#include "core/base_profile.h"
#include "core/cpu_test.h"
#include "core/fps_test.h"
#include "core/instantiate_test.h"
#include "core/load_scene_controller.h"
#include "core/performance_detecting.h"
#include "core/quality_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

// The content's scenes in the build settings, a store in memory and the injected sleep.
class BootScenesTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store is switched to memory before it is emptied, so the wipe does not touch values
        // saved on disk.
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
        Clock::SetSleepHook([this](int ms) { slept.push_back(ms); });
        // Well above the scene's MinRam of 600, so the tests run unless one lowers it.
        SystemInfo::SetSystemMemorySizeOverride(3072);
        content::RegisterLayersAndTags();
        content::RegisterScenes();
    }
    void TearDown() override {
        SystemInfo::ClearSystemMemorySizeOverride();
        Clock::ResetSleepHook();
        EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
    }
    std::string Active() { return SceneManager::GetActiveScene().name(); }
    // Runs 60 frames a second until the scene of that name is active; false after `limit` s.
    bool RunUntilScene(const std::string& name, float limit) {
        // The limit is in seconds of game time: 1.0 allows 60 frames, however long they really
        // take.
        for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
            Frame(1.0f / 60.0f);
            if (Active() == name) return true;
        }
        return false;
    }
    std::vector<int> slept;
};

TEST_F(BootScenesTest, TheBenchmarkSceneHoldsItsGroupsThresholdsAndTests) {
    SceneManager::LoadScene("PerformanceDetecting");
    Frames(2, 1.0f / 60.0f);   // loaded, then started
    auto* benchmark = FindObjectOfType<PerformanceDetecting>();
    ASSERT_NE(benchmark, nullptr);
    EXPECT_EQ(benchmark->ResultToUltraQuality, 95.0f);
    EXPECT_EQ(benchmark->ResultToHighQuality, 70.0f);
    EXPECT_EQ(benchmark->ResultToMidQuality, 50.0f);
    EXPECT_EQ(benchmark->ResultToLowQuality, 20.0f);
    EXPECT_EQ(benchmark->MinRam, 600.0f);
    ASSERT_EQ(benchmark->TestGroups.size(), 2u);
    ASSERT_EQ(benchmark->TestGroups[0].PerformanceTests.size(), 2u);
    // The cast gives null for any other kind of test, so this fixes both the type and its place in
    // the group.
    EXPECT_NE(dynamic_cast<FpsTest*>(benchmark->TestGroups[0].PerformanceTests[0].get()), nullptr);
    auto* creation = dynamic_cast<InstantiateTest*>(benchmark->TestGroups[0].PerformanceTests[1].get());
    ASSERT_NE(creation, nullptr);
    EXPECT_FALSE(creation->InstantiateObjects.empty());
    EXPECT_FALSE(creation->InstantiatePoints.empty());
    // The objects to copy must be templates, not objects already living in the scene.
    for (auto& t : creation->InstantiateObjects) EXPECT_TRUE(t->IsTemplate());
    ASSERT_EQ(benchmark->TestGroups[1].PerformanceTests.size(), 1u);
    EXPECT_NE(dynamic_cast<CPUTest*>(benchmark->TestGroups[1].PerformanceTests[0].get()), nullptr);
    EXPECT_TRUE(benchmark->ResultPanel);
    EXPECT_TRUE(benchmark->MainMenuLoader);
    EXPECT_TRUE(benchmark->BonusGameLoader);
    EXPECT_EQ(benchmark->Test->text, "3072");
}

TEST_F(BootScenesTest, TheBenchmarkRunsBothGroupsStoresItsLevelAndReturnsToTheMenu) {
    SceneManager::LoadScene("PerformanceDetecting");
    Frame(1.0f / 60.0f);
    // A Ref, not a plain pointer, because the benchmark is destroyed with its scene while the loop
    // below still asks for it.
    Ref<PerformanceDetecting> benchmark = FindObjectOfType<PerformanceDetecting>();
    ASSERT_TRUE(benchmark);
    // Frames of 1/60 s score 60 / 58 of the frame-rate maximum and creation scores 100; the
    // processor's score depends on this machine (near 100 unless it is very busy).
    float result = 0.0f;
    // At most 600 frames, or 10 s of game time; the loop stops early when the menu replaces the
    // scene.
    for (int i = 0; i < 60 * 10 && benchmark; ++i) {
        Frame(1.0f / 60.0f);
        // The Ref is tested again because the frame just run may have destroyed the benchmark. The
        // result is copied here, since it cannot be read after that.
        if (benchmark && benchmark->concluded()) result = benchmark->concludedResult();
    }
    EXPECT_GT(result, 70.0f);
    // Uses the scene's own thresholds: above 95 gives level 9. The check above has already ruled
    // out 70 or less, so level 8 is what remains.
    const int level = result > 95.0f ? 9 : 8;
    EXPECT_EQ(QualityManager::QualityLevel(), level);
    EXPECT_EQ(QualityManager::FarClipPlane(), level == 9 ? 650 : 450);
    EXPECT_FALSE(benchmark);   // gone with its scene
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PerformanceDetected", false));
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(slept, std::vector<int>{500});
}

TEST_F(BootScenesTest, WithLittleMemoryTheBenchmarkReturnsAtOnceLeavingTheLevel) {
    // Replaces the 3072 from SetUp with a value under 600, before the scene is loaded.
    SystemInfo::SetSystemMemorySizeOverride(512);
    SceneManager::LoadScene("PerformanceDetecting");
    ASSERT_TRUE(RunUntilScene("Menu", 1.0f));   // after the loader's half second
    // A missing key shows that no level was stored, which a comparison with the current level
    // could not tell from storing the same one.
    EXPECT_FALSE(BaseProfile::HasKey("QualityLevel"));
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PerformanceDetected", false));
}

} // namespace
