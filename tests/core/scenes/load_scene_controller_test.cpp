/*
 * Runs LoadSceneController through both of its ways out of a start scene: a direct, blocking load,
 * and a hand-over to AsyncSceneLoader with its drawn progress bar. The scene builder creates the
 * controller, the tests set its fields, call Load and step frames, then read the active scene, the
 * recorded sleeps, the log and the menu state held by MApplication. That menu state is static and
 * separates the two paths, since only the direct one writes it. Smaller tests pin the bar's
 * geometry, the copying of sprites, the first-use behaviour of MApplication and the scene names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scenes/async_scene_loader.h"
#include "core/scenes/load_scene_controller.h"
#include "core/utils/invariant_text.h"
#include "core/scenes/m_application.h"
#include "platform/render/screen.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

// A start scene holding one controller (and, when asked, a loading screen), beside the
// build settings' three scenes.
class LoadSceneControllerTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each requested sleep is recorded in milliseconds, so a test can tell the blocking path
        // from the asynchronous one.
        Clock::SetSleepHook([this](int ms) { slept.push_back(ms); });
        for (const char* name : {"Menu", "Game", "PerformanceDetecting"}) {
            // index counts up from zero, so the three names take consecutive numbers beginning at
            // Menu's value. The order of the list therefore has to follow the enum:
            // PerformanceDetecting comes third and gets Menu plus 2.
            SceneManager::RegisterScene(name, static_cast<int>(Constants::Scenes::Menu) + index++,
                                        [](Scene& s) { GameObject::Create(s.name() + " root"); });
        }
        // The builder runs when the scene is loaded, not when it is registered, so withLoader must
        // be set before StartScene() to have an effect.
        SceneManager::RegisterScene("Start", 9, [this](Scene&) {
            GameObject* go = GameObject::Create("Loaders");
            controller = go->AddComponent<LoadSceneController>();
            controller->SceneToLoad = Constants::Scenes::Game;
            controller->Delay = 1.0f;
            if (withLoader) controller->Loader = go->AddComponent<AsyncSceneLoader>();
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to be removed before the fixture goes away.
        Clock::ResetSleepHook();
        EngineTest::TearDown();
    }
    void StartScene() {
        SceneManager::LoadScene("Start");
        Frame();
        ASSERT_TRUE(controller);
    }
    std::string Active() { return SceneManager::GetActiveScene().name(); }

    int index = 0;
    bool withLoader = false;
    // A Ref turns false once its object is destroyed, which matters here because a successful load
    // takes the controller away with its scene.
    Ref<LoadSceneController> controller;
    std::vector<int> slept;
};

TEST_F(LoadSceneControllerTest, DirectPathWaitsItsDelayBlocksHalfASecondAndRecordsTheMenuState) {
    StartScene();
    controller->MenuState = Constants::MenuState::Levels;
    controller->Load();
    EXPECT_TRUE(controller->IsInvoking("DelayLoad"));
    Frames(45, 0.02f);   // 0.9 s: still waiting
    EXPECT_TRUE(slept.empty());
    EXPECT_EQ(Active(), "Start");
    // The menu state is not stored when Load() is called, only once the delay has run out.
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
    // 45 + 6 frames of 0.02 s make 1.02 s, just past the 1 s delay.
    Frames(6, 0.02f);
    EXPECT_EQ(slept, std::vector<int>{500});
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::Levels);
    EXPECT_EQ(Active(), "Game");
    EXPECT_EQ(SceneManager::sceneCount(), 1);   // the start scene was replaced
}

TEST_F(LoadSceneControllerTest, DirectPathWithoutAMenuStateLeavesTheStoredOne) {
    StartScene();
    // The controller's own MenuState is left unset, so the value stored here has to survive the
    // load.
    MApplication::set_MenuState(Constants::MenuState::Levels);
    controller->SceneToLoad = Constants::Scenes::PerformanceDetecting;
    controller->Delay = 0.0f;
    controller->Load();
    // With a delay of zero, one frame is enough to fire the load.
    Frame();
    EXPECT_EQ(Active(), "PerformanceDetecting");
    EXPECT_EQ(slept, std::vector<int>{500});
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::Levels);
}

TEST_F(LoadSceneControllerTest, TheDelayIsGameTimeAndStandsStillWhilePaused) {
    StartScene();
    Time::timeScale = 0.0f;
    controller->Load();
    // 200 frames of 0.02 s would be 4 s, four times the delay, if paused time counted.
    Frames(200, 0.02f);
    EXPECT_EQ(Active(), "Start");
    Time::timeScale = 1.0f;
    // A full 1.02 s is stepped after the pause, because the delay still has all of its 1 s to run.
    Frames(51, 0.02f);
    EXPECT_EQ(Active(), "Game");
}

TEST_F(LoadSceneControllerTest, LoaderPathGoesThroughTheLoadingScreenAndKeepsTheMenuState) {
    // Has to come before StartScene(), whose scene builder reads it.
    withLoader = true;
    StartScene();
    controller->MenuState = Constants::MenuState::Levels;
    // Kept separately from the controller, which is destroyed with the start scene, so the
    // loader's own end can be checked below.
    Ref<AsyncSceneLoader> loader = controller->Loader;
    controller->Load();
    Frames(51, 0.02f);
    ASSERT_TRUE(loader);
    EXPECT_TRUE(loader->loading);
    EXPECT_TRUE(log.Contains(LogType::Log, "scene:Game"));
    // Half a second's pause before the asynchronous load starts.
    Frames(24, 0.02f);
    // 24 frames of 0.02 s are 0.48 s, just short of the pause's end, so the old scene is still
    // active and the progress has not moved.
    EXPECT_EQ(Active(), "Start");
    EXPECT_EQ(loader->progress, 0.0f);
    // The bar is drawn in the immediate-mode GUI while loading: its frame, then its fill.
    const auto drawn = GUI::Find("DrawTexture");
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->rect, AsyncSceneLoader::FrameRect(1920, 1080));
    EXPECT_EQ(drawn[1]->rect, AsyncSceneLoader::BarRect(1920, 1080, 0.0f));
    // Ten more frames cover the rest of the pause and the whole asynchronous load.
    Frames(10, 0.02f);
    EXPECT_EQ(Active(), "Game");
    EXPECT_TRUE(slept.empty());   // no block on this path
    // The controller was given Levels, yet on this path nothing writes it to MApplication.
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
    EXPECT_FALSE(loader);         // destroyed with its scene
    // The progress was logged on every frame of the load.
    std::vector<std::string> expected = {"scene:Game", "0"};
    // Progress climbs in equal steps and ends at 0.9, not 1. With three load frames, for example,
    // the entries would be 0.3, 0.6 and 0.9. The whole list is compared, so an extra line at Log
    // level would fail the test.
    for (int frame = 1; frame <= SceneManager::asyncLoadFrames; ++frame)
        expected.push_back(InvariantText(0.9f * static_cast<float>(frame) / static_cast<float>(SceneManager::asyncLoadFrames)));
    EXPECT_EQ(log.Texts(LogType::Log), expected);
}

TEST(AsyncSceneLoaderTest, TheBarFillsTheFramesInnerWidthByTheProgress) {
    const Rect frame = AsyncSceneLoader::FrameRect(1920, 1080);
    // The side margins are equal: 1920 - 2 × 190 = 1540, the width expected below.
    EXPECT_FLOAT_EQ(frame.x, 190.0f);
    EXPECT_FLOAT_EQ(frame.y, 106.0f);
    EXPECT_FLOAT_EQ(frame.width, 1540.0f);
    EXPECT_FLOAT_EQ(frame.height, 47.2f);
    const Rect half = AsyncSceneLoader::BarRect(1920, 1080, 0.5f);
    // The bar sits 2 units inside the frame on each side, hence the 4 taken off width and height.
    // At half progress the width is (1540 - 4) / 2 = 768, while the height does not depend on the
    // progress.
    EXPECT_FLOAT_EQ(half.x, frame.x + 2.0f);
    EXPECT_FLOAT_EQ(half.y, frame.y + 2.0f);
    EXPECT_FLOAT_EQ(half.width, (frame.width - 4.0f) / 2.0f);
    EXPECT_FLOAT_EQ(half.height, frame.height - 4.0f);
    EXPECT_FLOAT_EQ(AsyncSceneLoader::BarRect(1920, 1080, 1.0f).width, frame.width - 4.0f);
}

TEST_F(LoadSceneControllerTest, TheLoaderCopiesItsSpritesOutOfTheAtlasWhenTheLoadStarts) {
    withLoader = true;
    StartScene();
    Ref<AsyncSceneLoader> loader = controller->Loader;
    auto atlas = Texture2D::Create(8, 4);
    // Atlas pixel (5, 1) lies in the Back sprite's rectangle, which begins at x = 4 and y = 0, so
    // it must turn up at (1, 1) in the copied texture.
    atlas->SetPixel(5, 1, Color::red);
    loader->Back = Sprite::Create(atlas, Rect(4, 0, 4, 2), Vector2(0.5f, 0.5f));
    loader->Bar = Sprite::Create(atlas, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));
    // No copy exists until LoadScene() is called; assigning the sprites alone does not make one.
    EXPECT_EQ(loader->backTexture(), nullptr);
    loader->LoadScene("Game");
    ASSERT_NE(loader->backTexture(), nullptr);
    EXPECT_EQ(loader->backTexture()->width(), 4);
    EXPECT_EQ(loader->backTexture()->height(), 2);
    EXPECT_EQ(loader->backTexture()->GetPixel(1, 1), Color::red);
    EXPECT_EQ(loader->barTexture()->width(), 4);
    EXPECT_NE(loader->backTexture(), atlas);
}

TEST(MApplicationTest, FirstTouchSetsTheScreenNeverToSleepAndTheDefaultsHold) {
    // MApplication keeps static state, so it is reset to make the next access count as the first
    // touch.
    MApplication::Reset();
    Screen::sleepTimeout = SleepTimeout::SystemSetting;
    // This read is itself the first touch, so it has to come before the check of sleepTimeout.
    EXPECT_EQ(MApplication::CurrentLevel(), 1);
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::NeverSleep);
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
    MApplication::set_CurrentLevel(4);
    EXPECT_EQ(MApplication::CurrentLevel(), 4);
    // Only the first touch changes the screen.
    Screen::sleepTimeout = SleepTimeout::SystemSetting;
    MApplication::set_MenuState(Constants::MenuState::Levels);
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);
    // No fixture cleans up after this test, so it puts back the static state it changed.
    MApplication::Reset();
    Screen::Reset();
}

TEST(ConstantsTest, ScenesAreNamedByTheirValues) {
    EXPECT_EQ(Constants::SceneName(Constants::Scenes::Menu), "Menu");
    EXPECT_EQ(Constants::SceneName(Constants::Scenes::Game), "Game");
    EXPECT_EQ(Constants::SceneName(Constants::Scenes::PerformanceDetecting), "PerformanceDetecting");
    // Pins the numeric values, because code such as the scene registration above computes with
    // them.
    EXPECT_EQ(static_cast<int>(Constants::Scenes::PerformanceDetecting), 2);
    EXPECT_EQ(static_cast<int>(Constants::MenuState::Levels), 1);
}

} // namespace
