#include "content/scenes.h"

#include "content/samples/sample_scenes.h"
#include "content/scene_builders.h"
#include "core/game.h"

namespace content {

using namespace platform;

namespace {

// The shop's preview room is built with the shop; until then it holds a root object named
// after it.
void BuildPlaceholder(Scene& scene) { GameObject::Create(scene.name()); }

} // namespace

void RegisterScenes() {
    SceneManager::RegisterScene("Menu", 0, BuildMenuScene);
    SceneManager::RegisterScene("Game", 1, BuildGameScene);
    SceneManager::RegisterScene("PerformanceDetecting", 2, BuildPerformanceDetectingScene);
    SceneManager::RegisterScene("ShopRoom", 3, BuildPlaceholder);
    samples::RegisterSampleScenes();
}

} // namespace content
