#include "content/scenes.h"

#include "content/scene_builders.h"
#include "core/game.h"

namespace content {

using namespace platform;

namespace {

// Placeholder scenes: each holds a root object named after it, so that a run can show
// which scene is loaded. The subsystems fill them in as they are built.
void BuildPlaceholder(Scene& scene) { GameObject::Create(scene.name()); }

} // namespace

void RegisterScenes() {
    SceneManager::RegisterScene("Menu", 0, BuildPlaceholder);
    SceneManager::RegisterScene("Game", 1, BuildPlaceholder);
    SceneManager::RegisterScene("PerformanceDetecting", 2, BuildPerformanceDetectingScene);
    SceneManager::RegisterScene("ShopRoom", 3, BuildPlaceholder);
}

} // namespace content
