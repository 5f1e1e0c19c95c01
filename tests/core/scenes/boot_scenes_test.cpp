/*
 * Loads the registered scenes by name, steps frames at a fixed rate and checks which scene becomes
 * active and what its objects hold. The fixture gives each test empty preferences, a chosen memory
 * size and a record of the sleeps asked for. The scenes change by themselves: the menu leads to
 * the benchmark, the benchmark stores a quality level and a "PerformanceDetected" flag and
 * returns, and tests that need the menu to stay store that flag before loading it. Preferences,
 * clock and memory size are global state, so they are set up and put back around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_input/camera/camera_manager.h"
#include "content/layers.h"
#include "content/scene_builders.h"
#include "content/scenes.h"
#include "core/scenes/async_scene_loader.h"
#include "core/saved_data/base_profile.h"
#include "core/benchmark/cpu_test.h"
#include "core/benchmark/fps_test.h"
#include "core/benchmark/instantiate_test.h"
#include "core/scenes/game_manager.h"
#include "core/scenes/load_scene_controller.h"
#include "core/updates/main_thread_executer.h"
#include "core/pool/pool_manager.h"
#include "core/quality/quality_button.h"
#include "core/quality/quality_slider.h"
#include "core/world/sector_manager.h"
#include "core/quality/waiting_panel_controller.h"
#include "ui/menus/menu_panel_manager.h"
#include "core/benchmark/performance_detecting.h"
#include "core/quality/quality_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

// The content's scenes in the build settings, a store in memory and the injected sleep.
class BootScenesTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stored quality levels and flags decide which scene follows, so leftovers from another
        // test would change the path taken here.
        PlayerPrefs::DeleteAll();
        // The hook notes the milliseconds of each sleep, so a test can tell whether a load
        // blocked. It captures the fixture, so TearDown must reset it before the fixture is
        // destroyed.
        Clock::SetSleepHook([this](int ms) { slept.push_back(ms); });
        // Well above the benchmark's MinRam of 600, so its tests run. The low-memory test
        // overrides it again with 512.
        SystemInfo::SetSystemMemorySizeOverride(3072);
        content::RegisterLayersAndTags();
        content::RegisterScenes();
    }
    void TearDown() override {
        SystemInfo::ClearSystemMemorySizeOverride();
        Clock::ResetSleepHook();
        EngineTest::TearDown();
        // Done after the base fixture's teardown, so that anything stored during it is cleared
        // too.
        PlayerPrefs::DeleteAll();
    }
    std::string Active() { return SceneManager::GetActiveScene().name(); }
    // Runs 60 frames a second until the scene of that name is active; false after `limit` s.
    bool RunUntilScene(const std::string& name, float limit) {
        // The limit is turned into a number of frames: 1 s gives 60, 20 s gives 1200. A frame is
        // run before the first look, so a scene that is already active is reported only if it is
        // still active after that frame.
        for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
            Frame(1.0f / 60.0f);
            if (Active() == name) return true;
        }
        return false;
    }
    // Milliseconds of each sleep, in the order they were asked for.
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
    // The sizes are asserted, not merely expected, because the lines below index into the groups
    // and a shorter list would be read past its end.
    ASSERT_EQ(benchmark->TestGroups.size(), 2u);
    ASSERT_EQ(benchmark->TestGroups[0].PerformanceTests.size(), 2u);
    EXPECT_NE(dynamic_cast<FpsTest*>(benchmark->TestGroups[0].PerformanceTests[0].get()), nullptr);
    auto* creation = dynamic_cast<InstantiateTest*>(benchmark->TestGroups[0].PerformanceTests[1].get());
    ASSERT_NE(creation, nullptr);
    EXPECT_FALSE(creation->InstantiateObjects.empty());
    EXPECT_FALSE(creation->InstantiatePoints.empty());
    for (auto& t : creation->InstantiateObjects) EXPECT_TRUE(t->IsTemplate());
    ASSERT_EQ(benchmark->TestGroups[1].PerformanceTests.size(), 1u);
    EXPECT_NE(dynamic_cast<CPUTest*>(benchmark->TestGroups[1].PerformanceTests[0].get()), nullptr);
    EXPECT_TRUE(benchmark->ResultPanel);
    EXPECT_TRUE(benchmark->MainMenuLoader);
    EXPECT_TRUE(benchmark->BonusGameLoader);
    // The figure is the memory size set by the fixture, shown as text.
    EXPECT_EQ(benchmark->Test->text, "3072");
}

TEST_F(BootScenesTest, TheBenchmarkRunsBothGroupsStoresItsLevelAndReturnsToTheMenu) {
    SceneManager::LoadScene("PerformanceDetecting");
    Frame(1.0f / 60.0f);
    // The benchmark goes away with its scene while this test still looks at it. The Ref then tests
    // false, which ends the loop below; a plain pointer would be left dangling.
    Ref<PerformanceDetecting> benchmark = FindObjectOfType<PerformanceDetecting>();
    ASSERT_TRUE(benchmark);
    // Frames of 1/60 s score 60 / 58 of the frame-rate maximum and creation scores 100; the
    // processor's score depends on this machine (near 100 unless it is very busy).
    float result = 0.0f;
    for (int i = 0; i < 60 * 10 && benchmark; ++i) {
        Frame(1.0f / 60.0f);
        // The Ref is tested again because the frame just run may have unloaded the scene. The
        // result is copied out while the object exists, for the checks after the loop.
        if (benchmark && benchmark->concluded()) result = benchmark->concludedResult();
    }
    EXPECT_GT(result, 70.0f);
    // Follows the benchmark's thresholds of 95 and 70: 96 gives level 9, while exactly 95 gives 8.
    // Lower levels need no case, since the result is expected to be above 70.
    const int level = result > 95.0f ? 9 : 8;
    EXPECT_EQ(QualityManager::QualityLevel(), level);
    EXPECT_EQ(QualityManager::FarClipPlane(), level == 9 ? 650 : 450);
    EXPECT_FALSE(benchmark);   // gone with its scene
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PerformanceDetected", false));
    EXPECT_EQ(Active(), "Menu");
    // The whole run asks for one sleep of half a second.
    EXPECT_EQ(slept, std::vector<int>{500});
}

TEST_F(BootScenesTest, WithLittleMemoryTheBenchmarkReturnsAtOnceLeavingTheLevel) {
    // Below the MinRam of 600. The run is still marked as done, but no level is stored, so a
    // missing "QualityLevel" key is the expected outcome.
    SystemInfo::SetSystemMemorySizeOverride(512);
    SceneManager::LoadScene("PerformanceDetecting");
    ASSERT_TRUE(RunUntilScene("Menu", 1.0f));   // after the loader's half second
    EXPECT_FALSE(BaseProfile::HasKey("QualityLevel"));
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PerformanceDetected", false));
}

TEST_F(BootScenesTest, AFirstRunGoesFromTheMenuThroughTheBenchmarkBackToTheMenu) {
    std::vector<std::string> visited;
    // Subscribed before the first load so that the first menu is recorded too. The list shows each
    // load in order, including one that a look at the active scene between frames could miss.
    EventToken token = SceneManager::sceneLoaded().Subscribe([&](Scene& s, LoadSceneMode) { visited.push_back(s.name()); });
    SceneManager::LoadScene("Menu");
    ASSERT_TRUE(RunUntilScene("PerformanceDetecting", 1.0f));
    ASSERT_TRUE(RunUntilScene("Menu", 20.0f));
    SceneManager::sceneLoaded().Unsubscribe(token);
    EXPECT_EQ(visited, (std::vector<std::string>{"Menu", "PerformanceDetecting", "Menu"}));
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PerformanceDetected", false));
    EXPECT_GE(QualityManager::QualityLevel(), 8);
    // The second menu stays, with its first panel.
    Frames(30, 1.0f / 60.0f);
    EXPECT_EQ(Active(), "Menu");
    auto* panels = FindObjectOfType<MenuPanelManager>();
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(panels->FirstOpen);
    // The main-thread queue kept its first object across the loads; the second menu's copy went.
    EXPECT_EQ(FindObjectsOfType<MainThreadExecuter>().size(), 1u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualityManager::QualityLevel());
}

TEST_F(BootScenesTest, TheMenuHoldsItsLoadersLoadingScreenAndQualityWidgets) {
    // Without this flag the menu would go on to the benchmark, as in the first-run test, and its
    // objects would be gone before they could be checked.
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    SceneManager::LoadScene("Menu");
    Frames(3, 1.0f / 60.0f);
    ASSERT_EQ(Active(), "Menu");
    // Finds a loader by its path and gives null when the object is missing, so the assertions can
    // report it.
    auto loader = [](const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<LoadSceneController>() : nullptr;
    };
    LoadSceneController* newGame = loader("Loaders/NewGame");
    LoadSceneController* level = loader("Loaders/Level");
    ASSERT_NE(newGame, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(newGame->SceneToLoad, Constants::Scenes::Game);
    EXPECT_EQ(level->Delay, 0.5f);
    ASSERT_TRUE(newGame->Loader);
    // Both loaders share one loading screen object, so its back and bar need checking only once.
    EXPECT_EQ(newGame->Loader.get(), level->Loader.get());
    EXPECT_NE(newGame->Loader->Back, nullptr);
    EXPECT_NE(newGame->Loader->Bar, nullptr);
    EXPECT_EQ(loader("PerformanceDetectingManager")->SceneToLoad, Constants::Scenes::PerformanceDetecting);
    EXPECT_NE(MainThreadExecuter::Instance(), nullptr);
    EXPECT_EQ(FindObjectsOfType<QualitySlider>(true).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<QualityButton>(true).size(), 4u);
    EXPECT_NE(WaitingPanelController::Instance(), nullptr);
}

TEST_F(BootScenesTest, ANewGameLoadsTheGameSceneThroughTheLoadingScreenWithTheStoredQuality) {
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    // Chosen before the menu loads. Level 8 and the distance of 450 expected in the game scene
    // below come from this choice.
    QualityManager::ChangeQuality(QualityLvls::High, false);
    SceneManager::LoadScene("Menu");
    Frames(3, 1.0f / 60.0f);
    GameObject::Find("Loaders/NewGame")->GetComponent<LoadSceneController>()->Load();
    // Held as a Ref because the screen is used again after a frame has run, when a plain pointer
    // might no longer be valid.
    Ref<AsyncSceneLoader> screen = FindObjectOfType<AsyncSceneLoader>();
    Frame(1.0f / 60.0f);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->loading);
    ASSERT_TRUE(RunUntilScene("Game", 2.0f));
    EXPECT_TRUE(slept.empty());   // the loading screen never blocks
    Frames(2, 1.0f / 60.0f);
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NO_THROW(PoolManager::Instance());
    EXPECT_NE(SectorManager::Instance(), nullptr);
    CameraManager* cameras = CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    ASSERT_TRUE(cameras->VelmoCamera);
    EXPECT_EQ(cameras->VelmoCamera.get(), Camera::main());
    // The camera's far plane and the end of the fog are both expected at the stored quality's
    // distance.
    EXPECT_EQ(cameras->VelmoCamera->farClipPlane, 450.0f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 8);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogEndDistance, 450.0f);
    // The city's ground: an avenue's carriageway on "Terrain" with its top at 0.
    RaycastHit hit;
    // The ray starts 10 above the ground and is 20 long, so it reaches down to -10 and would still
    // hit ground lying too low. The height check after it then tells whether the surface is at 0.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 250), Vector3(0, -1, 0), hit, 20.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_EQ(hit.collider->gameObject()->layer, 8);
}

} // namespace
