#include "ui/hud/ui_game.h"

#include "core/updates/gameplay_utils.h"

namespace game {

METHODS(UIGame, {"Pause", &UIGame::Pause}, {"PauseNoMap", &UIGame::PauseNoMap}, {"task", &UIGame::task},
        {"Resume", &UIGame::Resume});

void UIGame::Awake() { instance_ = this; }

void UIGame::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void UIGame::SetPauseMapActive(bool active) {
    GameObject* canvas = GameObject::Find("UI/Canvas");
    Transform* map = canvas ? canvas->transform()->Find("Pause/Map/MiniMap") : nullptr;
    if (map) map->gameObject()->SetActive(active);
}

void UIGame::Pause() {
    SetPauseMapActive(true);
    // Listeners save their state before play stops (the player's values, achievements).
    OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame();
}

void UIGame::PauseNoMap() {
    Pause();
    SetPauseMapActive(false);
}

void UIGame::task() {
    Pause();
    SetPauseMapActive(false);
}

void UIGame::Resume() { GameplayUtils::ResumeGame(); }

} // namespace game
