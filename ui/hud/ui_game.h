#pragma once
// The in-game HUD root. Here: the two announcements other parts listen to.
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

private:
    static inline Ref<UIGame> instance_;
};

} // namespace game
