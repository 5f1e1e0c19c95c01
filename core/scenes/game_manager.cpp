#include "core/scenes/game_manager.h"

namespace game {

GameManager* GameManager::Instance() {
    if (GameManager* manager = instance.get()) return manager;
    return FindObjectOfType<GameManager>();
}

void GameManager::Awake() {
    // A later manager does not replace the live one.
    if (!instance) instance = this;
}

} // namespace game
