#pragma once
#include "core/scenes/constants.h"
#include "core/game.h"

namespace game {

class AsyncSceneLoader;

// Loads a scene after a delay: through a loading screen when it has one, else at once
// after a short block of the main thread. Set up in the editor; `Load` is bound to
// controls and called by the benchmark and the menu.
class LoadSceneController : public Behaviour {
    COMPONENT(LoadSceneController)
public:
    // The main thread's block before a direct load.
    static constexpr int DirectLoadBlockMilliseconds = 500;

    // editor values
    Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
    Constants::MenuState MenuState = Constants::MenuState::None;
    Ref<AsyncSceneLoader> Loader;   // may be empty
    float Delay = 0.0f;             // seconds of game time

    // called by name (controls, the benchmark, the menu)
    void Load();
    void DelayLoad();
};

} // namespace game
