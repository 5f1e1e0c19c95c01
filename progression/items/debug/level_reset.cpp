/*
 * A click and the method registered as "ResetLevel" share one path: log the active scene's name,
 * then start its asynchronous load.
 */
#include "progression/items/debug/level_reset.h"

#if CITY_DEV_BUILD
namespace game {

METHODS(LevelReset, {"ResetLevel", &LevelReset::ResetLevel});

void LevelReset::OnPointerClick(PointerEventData&) { ResetLevel(); }

void LevelReset::ResetLevel() {
    const std::string name = SceneManager::GetActiveScene().name();
    Debug::Log("LevelReset: " + name + " loads again");
    SceneManager::LoadSceneAsync(name);
}

} // namespace game
#endif
