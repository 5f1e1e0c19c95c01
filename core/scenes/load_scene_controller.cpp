#include "core/scenes/load_scene_controller.h"

#include "core/scenes/async_scene_loader.h"
#include "core/scenes/m_application.h"

namespace game {

METHODS(LoadSceneController, {"Load", &LoadSceneController::Load}, {"DelayLoad", &LoadSceneController::DelayLoad});

void LoadSceneController::Load() { Invoke("DelayLoad", Delay); }

void LoadSceneController::DelayLoad() {
    const std::string scene = Constants::SceneName(SceneToLoad);
    if (Loader) {
        // The loading screen takes over; the menu state is not recorded on this path.
        Loader->LoadScene(scene);
        return;
    }
    Clock::SleepMilliseconds(DirectLoadBlockMilliseconds);
    if (MenuState != Constants::MenuState::None) MApplication::set_MenuState(MenuState);
    SceneManager::LoadScene(scene);
}

} // namespace game
