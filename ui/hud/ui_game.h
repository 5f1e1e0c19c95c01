#pragma once
// The in-game HUD root: the three ways of pausing from the HUD, resuming, and the two
// announcements other parts listen to (the pause panel opening, leaving for the menu).
#include "core/game.h"

namespace game {

class UIGame : public Behaviour {
    COMPONENT(UIGame)
public:
    UIGame() = default;
    // A copy has no listeners of its own.
    UIGame(const UIGame& other) : Behaviour(other) {}

    // Raised when the player leaves the game for the menu.
    Event<> OnExitInMenu;
    // Raised each time a HUD pause starts.
    Event<> OnPausePanelOpen;

    // The stored HUD root; none when absent.
    static UIGame* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Shows the pause panel's map, announces the pause panel and pauses the game. The
    // control that calls it opens the panel itself.
    void Pause();
    // Pause without the map (the pause panel opened on a page of its own).
    void PauseNoMap();
    // Pause on the quest page.
    void task();
    // Resumes the game.
    void Resume();
    // Asks "退出游戏" / "确定吗?" (pausing); on yes announces the exit, blocks for 500 ms and
    // loads the menu. Without the yes/no dialog it logs a warning and stays.
    void ExitInMenu();

private:
    void SetPauseMapActive(bool active);
    static inline Ref<UIGame> instance_;
};

} // namespace game
