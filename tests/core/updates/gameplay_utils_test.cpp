/*
 * Checks pausing, resuming and the naming of screenshots. Pausing sets the time scale to 0 and
 * mutes the game-sound channel, and resuming restores the saved scale and unmutes, so the tests
 * watch both engine time and the sound manager. The screenshot test fixes the clock, the data
 * folder and the resolution to make the file name predictable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/updates/gameplay_utils.h"
#include "core/sound/sound_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

class GameplayUtilsTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
    }
    void TearDown() override {
        // Runs even when an assertion ends the test early, so a fixed clock does not leak into
        // later tests.
        Clock::ResetNowSource();
        EngineTest::TearDown();
    }
};

TEST_F(GameplayUtilsTest, NestedPausesKeepTheFirstTimeScaleAndOneResumeRestoresIt) {
    std::vector<float> announced;
    EventToken token = SoundManager::instance().AddValueChangeByType(SoundManager::SoundType::GameSound,
                                                                     [&](float v) { announced.push_back(v); });
    Time::timeScale = 0.5f;
    EXPECT_FALSE(GameplayUtils::OnPause());
    GameplayUtils::PauseGame();
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(SoundManager::instance().GameSoundMuted());
    GameplayUtils::PauseGame();   // the second pause keeps 0.5
    // If the second pause saved the current scale, it would save 0 and resuming would leave the
    // game stopped.
    EXPECT_EQ(GameplayUtils::_currentTimeScale, 0.5f);
    GameplayUtils::ResumeGame();
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_FALSE(SoundManager::instance().GameSoundMuted());
    // The callback writes into a local vector, so it is detached before that vector goes out of
    // scope.
    SoundManager::instance().RemoveValueChangeByType(SoundManager::SoundType::GameSound, token);
    // The game-sound channel was announced muted, muted again, then unmuted.
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[0], 0.0f);
    EXPECT_EQ(announced[2], SoundManager::instance().GetSoundValue());
}

TEST_F(GameplayUtilsTest, PausedTimeStandsStillWhileFramesGoOn) {
    GameplayUtils::PauseGame();
    const float time = Time::time;
    const int frames = Engine::Instance().frames();
    Frames(10);
    EXPECT_EQ(Time::time, time);
    EXPECT_EQ(Engine::Instance().frames(), frames + 10);
    GameplayUtils::ResumeGame();
    Frames(10);
    EXPECT_GT(Time::time, time);
}

// With no pause to undo there is no saved scale, so the scale becomes 1 and the 0 set here is not
// kept.
TEST_F(GameplayUtilsTest, ResumingWithoutAPauseSetsScaleOneAndUnmutes) {
    Time::timeScale = 0.0f;   // stopped by someone else
    SoundManager::instance().set_GameSoundMuted(true);
    GameplayUtils::ResumeGame();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(SoundManager::instance().GameSoundMuted());
}

TEST_F(GameplayUtilsTest, ScreenshotsAreNamedAfterTheScreenAndTheLocalTimeOnA12HourClock) {
    const std::string previous = Application::persistentDataPath();
    const std::string folder = testing::TempDir() + "gameplay_utils_screens";
    Application::SetPersistentDataPath(folder);
    Clock::SetNowSource([] { return DateTime(2026, 3, 7, 15, 4, 9); });
    Screen::SetResolution(1280, 720);
    // The date 2026-03-07 becomes 260307, and 15:04:09 becomes 030409 because the hour is written
    // on a 12-hour clock.
    const std::string expected = folder + "/screen-1280x720-260307-030409.png";
    EXPECT_EQ(GameplayUtils::ScreenshotPath(), expected);
    EXPECT_EQ(GameplayUtils::PerformScreenshot(2), expected);
    EXPECT_TRUE(log.Contains(LogType::Log, "Screenshot saved to location: " + expected));
    ASSERT_EQ(ScreenCapture::Captures().size(), 1u);
    EXPECT_EQ(ScreenCapture::Captures()[0].path, expected);
    EXPECT_EQ(ScreenCapture::Captures()[0].superSize, 2);
    // The super size multiplies the resolution: 1280 * 2 = 2560. Without an argument it is 1.
    EXPECT_EQ(ScreenCapture::Captures()[0].width, 2560);
    GameplayUtils::PerformScreenshot();
    EXPECT_EQ(ScreenCapture::Captures().back().superSize, 1);
    std::filesystem::remove_all(folder);
    Application::SetPersistentDataPath(previous);
}

} // namespace
