#pragma once
// The menu scene's canvas root: a new game after confirmation (the saved progress goes, the
// settings stay), and leaving the application.
#include "core/game.h"

namespace game {

class LoadSceneController;
class MenuPanelManager;

class UIMenu : public Behaviour {
    COMPONENT(UIMenu)
public:
    // editor values
    Ref<MenuPanelManager> PanelManager;
    Ref<LoadSceneController> SceneController;
    Ref<Animator> LoadingPanel;
    Ref<GameObject> Background1;   // hidden when a new game starts

    // lifecycle
    void Start() override;

    // Asks "新游戏" / "开始一个新的游戏? 会丢失所有的存档."; on yes clears the saved progress,
    // opens the loading panel and loads the game.
    void StartNewGame();
    // The exit goes to the ad layer, which does nothing else in this build.
    void CloseApplication() {}

    // called by name, a second after the menu starts: marks the menu's first start.
    void setGGOfMenu();

private:
    void BeginNewGame();
};

// Decides which panel the menu opens first: the levels panel when the player left a level
// that way. Also lets a menu entered from a paused game run.
class MenuPreSetter : public Behaviour {
    COMPONENT(MenuPreSetter)
public:
    Ref<MenuPanelManager> PanelManager;
    Ref<Animator> LevelsPanel;
    void Awake() override;
};

} // namespace game
