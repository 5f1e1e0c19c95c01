#include "core/updates/gameplay_utils.h"

#include "core/sound/sound_manager.h"
#include "platform/render/screen.h"
#include "platform/render/screen_capture.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// A reset engine runs at normal speed, so a resume after it does too.
const ResetHook forgetScale([] { GameplayUtils::_currentTimeScale = 1.0f; });
} // namespace

bool GameplayUtils::OnPause() { return Time::timeScale == 0.0f; }

void GameplayUtils::PauseGame() {
    // A second pause keeps the scale kept by the first.
    if (Time::timeScale > 0.0f) _currentTimeScale = Time::timeScale;
    Time::timeScale = 0.0f;
    SoundManager::instance().set_GameSoundMuted(true);
    // Memory is released as it is freed: there is no collector to run here.
}

void GameplayUtils::ResumeGame() {
    SoundManager::instance().set_GameSoundMuted(false);
    Time::timeScale = _currentTimeScale;
}

std::string GameplayUtils::ScreenshotPath() {
    return Application::persistentDataPath() + "/screen-" + std::to_string(Screen::width) + "x" +
           std::to_string(Screen::height) + "-" + Clock::Now().ToString("yyMMdd-hhmmss") + ".png";
}

std::string GameplayUtils::PerformScreenshot() { return PerformScreenshot(1); }

std::string GameplayUtils::PerformScreenshot(int superSize) {
    std::string path = ScreenshotPath();
    ScreenCapture::CaptureScreenshot(path, superSize);
    Debug::Log("Screenshot saved to location: " + path);
    return path;
}

} // namespace game
