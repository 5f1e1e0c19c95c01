/*
 * Binds each scene's name and build index to the function that builds it. The builders are handed
 * over as functions; none is called directly here.
 */
#include "content/scenes.h"

#include "content/samples/sample_scenes.h"
#include "content/scene_builders.h"
#include "content/shop_canvas.h"
#include "core/game.h"

namespace content {

using namespace platform;

void RegisterScenes() {
    SceneManager::RegisterScene("Menu", 0, BuildMenuScene);
    SceneManager::RegisterScene("Game", 1, BuildGameScene);
    SceneManager::RegisterScene("PerformanceDetecting", 2, BuildPerformanceDetectingScene);
    SceneManager::RegisterScene("ShopRoom", 3, BuildShopRoomScene);
    samples::RegisterSampleScenes();
}

} // namespace content
