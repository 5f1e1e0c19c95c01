#pragma once
#include "core/game.h"

namespace game {

// Shows one full panel of a canvas at a time: opening a panel activates its object and
// sets its animator's "Open", and closes the panel that was open.
class MenuPanelManager : public Behaviour {
    COMPONENT(MenuPanelManager)
public:
    static constexpr const char* AnimKey = "Open";

    // editor values
    Ref<Animator> FirstOpen;   // the panel opened when the canvas starts

    // lifecycle
    void Start() override;

    // Opens panel and closes the current one; nothing when panel is already current.
    void OpenPanel(Animator* panel);
    Animator* GetCurrentPanel() const { return currentPanel_.get(); }

private:
    Ref<Animator> currentPanel_;
};

} // namespace game
