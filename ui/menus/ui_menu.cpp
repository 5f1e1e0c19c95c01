/*
 * Puts a new game behind a confirmation: the menu button only opens the yes/no dialog, and the
 * dialog's yes calls BeginNewGame, which clears progress, opens the loading panel and then starts
 * the load. MenuPreSetter works earlier, in Awake, so that its choice of first panel is in place
 * before the panel manager's Start uses it.
 */
#include "ui/menus/ui_menu.h"

#include "core/scenes/load_scene_controller.h"
#include "core/scenes/m_application.h"
#include "platform/storage/player_prefs.h"
#include "ui/menus/menu_panel_manager.h"
#include "ui/menus/universal_yes_no_panel.h"

namespace game {

METHODS(UIMenu, {"StartNewGame", &UIMenu::StartNewGame}, {"CloseApplication", &UIMenu::CloseApplication},
        {"setGGOfMenu", &UIMenu::setGGOfMenu});

void UIMenu::Start() {
    Invoke("setGGOfMenu", 1.0f);
    if (Transform* banner = transform()->Find("Banner")) banner->gameObject()->SetActive(false);
}

void UIMenu::setGGOfMenu() {
    // The first start of the menu leaves its mark; later starts run the ad layer's menu check,
    // which shows nothing in this build.
    if (!PlayerPrefs::HasKey("setGGOfMenu")) PlayerPrefs::SetInt("setGGOfMenu", 0);
}

void UIMenu::StartNewGame() {
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog) {
        Debug::LogWarning("UIMenu: no yes/no dialog; a new game is not offered");
        return;
    }
    // The dialog keeps this callback until it is answered, so it holds a Ref that tests false once
    // the menu is gone, not a bare this.
    Ref<UIMenu> self = this;
    dialog->DisplayOffer(
        "新游戏", "开始一个新的游戏? 会丢失所有的存档.",
        [self] {
            if (self) self->BeginNewGame();
        },
        nullptr, false, false);
}

void UIMenu::BeginNewGame() {
    if (MenuPanelManager* panels = PanelManager.get()) {
        // The reset comes before Load, so the game loads with its progress already cleared.
        panels->ResetSaves();
        if (Animator* loading = LoadingPanel.get()) panels->OpenPanel(loading);
    } else {
        Debug::LogWarning("UIMenu: no panel manager; the saved progress is kept");
    }
    if (LoadSceneController* loader = SceneController.get()) loader->Load();
    else Debug::LogWarning("UIMenu: no scene loader; the new game does not load");
    if (GameObject* background = Background1.get()) background->SetActive(false);
}

void MenuPreSetter::Awake() {
    Time::timeScale = 1.0f;
    if (MApplication::MenuState() != Constants::MenuState::Levels) return;
    if (MenuPanelManager* panels = PanelManager.get()) panels->FirstOpen = LevelsPanel;
    // The request is used up here, or the next visit to the menu would open the levels panel
    // again.
    MApplication::set_MenuState(Constants::MenuState::None);
}

} // namespace game
