/*
 * Loads a scene in a coroutine that first waits StartPause, then copies the operation's progress
 * once a frame until it is done; the loading flag spans the whole time.
 */
#include "core/async_scene_loader.h"

#include "core/invariant_text.h"

namespace game {

void AsyncSceneLoader::LoadScene(const std::string& scene) {
    loading = true;
    Debug::Log("scene:" + scene);
    StartCoroutine(LoadRoutine(scene));
}

// The name is taken by value because the coroutine outlives the caller's string.
Routine AsyncSceneLoader::LoadRoutine(std::string scene) {
    co_await WaitForSeconds(StartPause);
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(scene);
    while (!operation->isDone) {
        progress = operation->progress;
        Debug::Log(InvariantText(progress));
        co_await NextFrame();
    }
    loading = false;
}

} // namespace game
