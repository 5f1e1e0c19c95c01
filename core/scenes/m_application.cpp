/*
 * Keeps the chosen level and the menu panel in file-level variables, so no scene object owns them.
 * Each getter and setter goes through Touch first, which sets the sleep timeout once.
 */
#include "core/scenes/m_application.h"

#include "core/game.h"
#include "platform/render/screen.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// A reset engine starts a new run: the application state is read afresh.
const ResetHook forgetState([] { MApplication::Reset(); });
} // namespace

namespace {
bool touched = false;
int currentLevel = 1;
Constants::MenuState menuState = Constants::MenuState::None;
} // namespace

void MApplication::Touch() {
    if (touched) return;
    touched = true;
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
}

int MApplication::CurrentLevel() {
    Touch();
    return currentLevel;
}

void MApplication::set_CurrentLevel(int level) {
    Touch();
    currentLevel = level;
}

Constants::MenuState MApplication::MenuState() {
    Touch();
    return menuState;
}

void MApplication::set_MenuState(Constants::MenuState state) {
    Touch();
    menuState = state;
}

// Leaves the screen's sleep timeout as it is; clearing touched makes the next getter or setter
// apply it again.
void MApplication::Reset() {
    touched = false;
    currentLevel = 1;
    menuState = Constants::MenuState::None;
}

} // namespace game
