#include "ui/hud/ui_game.h"

#include "core/scenes/constants.h"
#include "core/updates/gameplay_utils.h"
#include "ui/menus/universal_yes_no_panel.h"

namespace game {

METHODS(UIGame, {"Pause", &UIGame::Pause}, {"PauseNoMap", &UIGame::PauseNoMap}, {"task", &UIGame::task},
        {"Resume", &UIGame::Resume}, {"ExitInMenu", &UIGame::ExitInMenu});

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

void UIGame::ExitInMenu() {
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog) {
        Debug::LogWarning("UIGame: no yes/no dialog; the exit to the menu is not offered");
        return;
    }
    Ref<UIGame> self = this;
    dialog->DisplayOffer(
        "退出游戏", "确定吗?",
        [self] {
            if (!self) return;
            // Listeners put away what must be saved (the weapon in hand returns its cartridge).
            self->OnExitInMenu.Invoke();
            Clock::SleepMilliseconds(500);
            SceneManager::LoadScene(Constants::SceneName(Constants::Scenes::Menu));
        },
        nullptr, false, true);
}

} // namespace game
