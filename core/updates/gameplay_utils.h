#pragma once
#include <string>

#include "core/game.h"

namespace game {

// Pause and resume of play (the engine's time scale and the in-game sound channel), and
// screenshots. A static service: the HUD, quest panels, the tutorial and the yes/no dialog
// call it.
class GameplayUtils {
public:
    // The time scale to restore on resume: the one in force when the first of nested
    // pauses began.
    static inline float _currentTimeScale = 1.0f;

    // True while the engine's time scale is exactly 0.
    static bool OnPause();

    static void PauseGame();
    static void ResumeGame();

    // Captures the screen to a PNG in the persistent data folder, named after the screen
    // size and the local time; returns the path.
    static std::string PerformScreenshot();
    static std::string PerformScreenshot(int superSize);

    // The path a screenshot taken now would get.
    static std::string ScreenshotPath();
};

} // namespace game
