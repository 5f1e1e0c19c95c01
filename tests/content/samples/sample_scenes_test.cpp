// Every camera sample scene opens on its own, plays two seconds without an error and holds
// the objects it is about; opened without its assets it says so and falls back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/samples/camera_switch.h"
#include "camera_input/samples/demo_main.h"
#include "camera_input/samples/dummy_demo.h"
#include "camera_input/samples/enemy_ai.h"
#include "camera_input/samples/health_bar.h"
#include "camera_input/samples/help_screen.h"
#include "camera_input/samples/multiplayer_demo.h"
#include "camera_input/samples/post_effect_drawing_crosshatch.h"
#include "camera_input/samples/spawn_despawn.h"
#include "camera_input/samples/test_custom_input.h"
#include "camera_input/samples/zombie.h"
#include "camera_input/samples/zombie_hud.h"
#include "camera_input/samples/zombie_spawner.h"
#include "camera_input/utils/cursor_locking.h"
#include "content/layers.h"
#include "content/samples/sample_scenes.h"
#include "content/scenes.h"
#include "platform/render/image_effects.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;
using namespace game;

namespace {

// A table pairs each sample scene with a check of its main objects, and one loop clears the log,
// opens the scene for two seconds, runs the check and then looks for errors. A second test points
// the data path at an empty folder before opening the zombie scene and expects log messages and
// plain drawing in place of pictures. The two tests share the wording of the missing-texture
// message: one demands it, the other forbids it, so a change of that text has to be made in both.
class SampleScenes : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The data path belongs to Application and not to the fixture, so it outlasts a test.
        // Resetting it here keeps the empty folder of one test from reaching the next, even when a
        // test ends early.
        Application::SetDataPath("");
    }
    // Opens the scene and plays two seconds at 60 frames a second.
    void Open(const std::string& name) {
        SceneManager::LoadScene(name);
        Frames(120, 1.0f / 60.0f);
        // Catches a failed load as well as a scene that moved on to another during the two
        // seconds. A fatal failure here leaves only Open; the caller still goes on.
        ASSERT_EQ(SceneManager::GetActiveScene().name(), name);
    }
};

struct SampleCase {
    const char* scene;
    // Returns void because the ASSERT macros need that. A failed one leaves just this check, so
    // the loop still tries the remaining scenes.
    std::function<void()> check;   // the scene's main objects, after two seconds
};

TEST_F(SampleScenes, EachOpensPlaysTwoSecondsAndHoldsItsMainObjects) {
    // The checks capture nothing and look their objects up when called, because no scene is open
    // yet while the table is built.
    const SampleCase cases[] = {
        {"SampleDemo",
         [] {
             ASSERT_NE(FindObjectOfType<DemoMain>(), nullptr);
             ASSERT_NE(FindObjectOfType<HelpScreen>(), nullptr);
             CameraMode* mode = CameraManager::Instance()->GetCurrentCameraMode();
             ASSERT_NE(mode, nullptr);
             EXPECT_EQ(mode->ModeType(), CameraMode::Type::ThirdPerson) << "the third-person set-up at start";
             EXPECT_TRUE(GUI::Drew("Button", "RTS"));
             EXPECT_TRUE(GUI::Drew("Toggle", "Camera effects"));
         }},
        {"SampleDummyDemo",
         [] {
             ASSERT_NE(FindObjectOfType<DummyDemo>(), nullptr);
             EXPECT_TRUE(GUI::Drew("Button", "Debug"));
             EXPECT_TRUE(utils::CursorLocking::IsLocked) << "the third-person set-up locks the cursor";
         }},
        {"SampleMultiplayer",
         [] {
             auto* demo = FindObjectOfType<MultiplayerDemo>();
             ASSERT_NE(demo, nullptr);
             ASSERT_NE(demo->Current(), nullptr);
             EXPECT_FALSE(demo->Current()->Remote());
             EXPECT_TRUE(GUI::Drew("Button", "Select Player 3"));
         }},
        {"SampleZombies",
         [] {
             auto* spawner = FindObjectOfType<ZombieSpawner>();
             ASSERT_NE(spawner, nullptr);
             // The spawner's own count and the enemies really found in the scene must agree:
             // HellCount for each of the two kinds.
             EXPECT_EQ(spawner->Spawned(), 2 * ZombieSpawner::HellCount);
             EXPECT_EQ(FindObjectsOfType<EnemyAI>().size(), static_cast<size_t>(2 * ZombieSpawner::HellCount));
             ASSERT_NE(ZombieHUD::Instance(), nullptr);
             EXPECT_NE(FindObjectOfType<HealthBar>(), nullptr);
         }},
        {"SampleCustomInput", [] { ASSERT_NE(FindObjectOfType<TestCustomInput>(), nullptr); }},
        {"SampleSpawnDespawn",
         [] {
             auto* spawner = FindObjectOfType<SpawnDespawn>();
             ASSERT_NE(spawner, nullptr);
             EXPECT_TRUE(spawner->CharacterPrefab);
             EXPECT_TRUE(GUI::Drew("Button", "Spawn"));
         }},
        {"SampleHealthBar",
         [] {
             auto* bar = FindObjectOfType<HealthBar>();
             ASSERT_NE(bar, nullptr);
             EXPECT_FLOAT_EQ(bar->Health(), 75.0f);
             // Exactly two textures show that the bar was drawn from its pictures; the fallback
             // tested further down draws none.
             EXPECT_EQ(GUI::Find("DrawTexture").size(), 2u);
         }},
        {"SampleCameraSwitch",
         [] {
             auto* cameras = FindObjectOfType<CameraSwitch>();
             ASSERT_NE(cameras, nullptr);
             // One switch after each second takes the index from 0 to 1 and then to 2 within the
             // two seconds played.
             EXPECT_EQ(cameras->m_CurrentActiveObject, 2) << "switched once a second";
             EXPECT_TRUE(cameras->objects[2]->activeSelf());
             EXPECT_FALSE(cameras->objects[0]->activeSelf());
         }},
        {"SampleCrosshatch",
         [] {
             auto* effect = FindObjectOfType<PostEffectDrawingCrosshatch>();
             ASSERT_NE(effect, nullptr);
             // Fatal, because back() on an empty list is undefined.
             ASSERT_FALSE(ImageEffects::Entries().empty());
             EXPECT_EQ(ImageEffects::Entries().back().shaderName, PostEffectDrawingCrosshatch::ShaderName);
         }},
    };
    // Compares the number of rows with the number of registered samples, so a new sample scene
    // fails here until it gets a row of its own.
    ASSERT_EQ(std::size(cases), content::samples::SampleScenes().size()) << "every sample scene is tried";
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // Cleared for each scene, so that an error found below belongs to the scene named in the
        // trace.
        log.Clear();
        Open(c.scene);
        c.check();
        // Errors and exceptions are logged under separate types, so both are counted.
        EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0) << testing::PrintToString(log.Texts(LogType::Error));
        EXPECT_FALSE(log.ContainsSubstring("Sample: no texture")) << "its assets are there";
    }
}

// Opened from an assets folder that lacks the samples' pictures, the zombie sample says what
// is missing and draws plain boxes and counts instead.
TEST_F(SampleScenes, WithoutItsAssetsASampleLogsAndFallsBack) {
    // The process id keeps two runs at the same time from sharing, and removing, each other's
    // folder.
    const std::string empty = testing::TempDir() + "sample_assets_" + std::to_string(::getpid());
    std::filesystem::create_directories(empty);
    // Has to come before Open, since the sample looks for its pictures once the scene is loaded.
    Application::SetDataPath(empty);
    Open("SampleZombies");
    EXPECT_TRUE(log.ContainsSubstring("Sample: no texture Samples/HealthBarEmpty"));
    EXPECT_TRUE(log.ContainsSubstring("HealthBar: its bar textures are missing"));
    EXPECT_TRUE(log.ContainsSubstring("ZombieHUD: its picture is missing"));
    EXPECT_TRUE(GUI::Find("DrawTexture").empty());
    EXPECT_FALSE(GUI::Find("Box").empty()) << "the bar as plain boxes";
    // Two counts with an empty line between them, both 0 because nothing has been killed in the
    // two seconds.
    EXPECT_TRUE(GUI::Drew("Label", "0\n\n0")) << "the counts still show";
    // Missing pictures must change only the drawing: the full number of enemies still spawns.
    EXPECT_EQ(FindObjectsOfType<EnemyAI>().size(), static_cast<size_t>(2 * ZombieSpawner::HellCount));
    // The checks in this test are all EXPECT, so a failed one still gets here and the folder is
    // removed.
    std::filesystem::remove_all(empty);
}

} // namespace
