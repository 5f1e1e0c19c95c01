#pragma once
#include "core/scenes/constants.h"

namespace game {

// The small application state that survives scene changes. The first time any of it is
// touched, the screen is set never to sleep.
class MApplication {
public:
    // The level chosen in level selection (1 until one is chosen).
    static int CurrentLevel();
    static void set_CurrentLevel(int level);

    // The panel the menu scene should open with; the menu sets it back to None.
    static Constants::MenuState MenuState();
    static void set_MenuState(Constants::MenuState state);

    // Back to the state of a fresh start (untouched, level 1, None): for tests.
    static void Reset();

private:
    static void Touch();
};

} // namespace game
