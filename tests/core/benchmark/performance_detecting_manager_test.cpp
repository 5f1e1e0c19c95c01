/*
 * Checks that a first run is sent from the menu to the benchmark scene, and that a stored
 * "PerformanceDetected" flag keeps the menu open instead. The fixture registers two small scenes
 * whose builders run on loading, so a test first arranges the store, then loads "Menu" and steps
 * frames. One frame loads the scene and the next starts its components, which is where the flag is
 * read and the panel hidden. A separate test covers how GameManager picks its instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "core/scenes/game_manager.h"
#include "core/scenes/load_scene_controller.h"
#include "core/benchmark/performance_detecting_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/menus/menu_panel_manager.h"

namespace {

using namespace game;

// A menu with its first panel and the manager that sends a first run to the benchmark.
class PerformanceDetectingManagerTest : public fixtures::EngineTest {
protected:
    // The store is emptied so that a flag left by another test cannot pass for an earlier run. The
    // hook records each requested sleep in milliseconds instead of blocking the test.
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        Clock::SetSleepHook([this](int ms) { slept.push_back(ms); });
        // Runs on each load of "Menu" and refills panels and firstPanel, so both are unset until
        // the first frame after LoadScene.
        SceneManager::RegisterScene("Menu", 0, [this](Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            GameObject* first = GameObject::Create("MainMenu", canvas->transform());
            panels = canvas->AddComponent<MenuPanelManager>();
            panels->FirstOpen = first->AddComponent<Animator>();
            GameObject* go = GameObject::Create("PerformanceDetectingManager");
            auto* loader = go->AddComponent<LoadSceneController>();
            loader->SceneToLoad = Constants::Scenes::PerformanceDetecting;
            go->AddComponent<PerformanceDetectingManager>()->MenuPanelManager = panels;
            firstPanel = first;
        });
        SceneManager::RegisterScene("PerformanceDetecting", 2, [](Scene&) { GameObject::Create("Benchmark"); });
    }
    // The hook captures this fixture, so it must be removed before the fixture goes away.
    void TearDown() override {
        Clock::ResetSleepHook();
        EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
    }
    std::string Active() { return SceneManager::GetActiveScene().name(); }

    Ref<MenuPanelManager> panels;
    Ref<GameObject> firstPanel;
    std::vector<int> slept;
};

TEST_F(PerformanceDetectingManagerTest, AFirstRunHidesTheFirstPanelAndGoesToTheBenchmark) {
    SceneManager::LoadScene("Menu");
    Frame();   // loaded
    Frame();   // started: the delayed load runs in this frame
    EXPECT_TRUE(BaseProfile::HasKey("PerformanceDetected"));   // the missing flag is stored by the read
    // The default passed here is true, so a false result can only come from the stored value.
    EXPECT_FALSE(BaseProfile::ResolveValue<bool>("PerformanceDetected", true));
    EXPECT_EQ(slept, std::vector<int>{500});
    EXPECT_EQ(Active(), "PerformanceDetecting");
}

TEST_F(PerformanceDetectingManagerTest, TheFirstPanelIsSwitchedOffAndTheReferenceCleared) {
    SceneManager::LoadScene("Menu");
    Frame();
    ASSERT_TRUE(panels);
    // Keep the menu on screen for a look: the load waits a second.
    FindObjectOfType<LoadSceneController>()->Delay = 1.0f;
    // The components start in this frame. The longer delay had to be set before it, while the load
    // was not yet scheduled.
    Frame();
    EXPECT_FALSE(firstPanel->activeSelf());
    EXPECT_FALSE(panels->FirstOpen);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(PerformanceDetectingManagerTest, WithTheFlagStoredTheMenuOpensNormally) {
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    SceneManager::LoadScene("Menu");
    // Sixty frames leave ample time for an unwanted delayed load to show itself.
    Frames(60);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(firstPanel->activeSelf());
    EXPECT_TRUE(panels->FirstOpen);
    EXPECT_TRUE(slept.empty());
}

// Uses plain TEST without the fixture, so it resets the engine itself, before to have no instance
// and after to leave no objects behind.
TEST(GameManagerTest, TheFirstToWakeIsTheInstanceElseOneIsFound) {
    Engine::Instance().Reset();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    auto* first = GameObject::Create("First")->AddComponent<GameManager>();
    auto* second = GameObject::Create("Second")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    Object::Destroy(first->gameObject());
    // Destroy takes effect during a frame; without this step the first manager could still be the
    // instance.
    Engine::Instance().Frame(0.02f);
    EXPECT_EQ(GameManager::Instance(), second);   // found in the scene
    EXPECT_FALSE(GameManager::ShowDebugs);
    Engine::Instance().Reset();
}

} // namespace
