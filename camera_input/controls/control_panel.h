#pragma once
#include "camera_input/controls/controls_type.h"
#include "core/game.h"

namespace game {

// One set of on-screen controls. Opening a panel switches its widgets on, closing it
// switches them off, so that each named axis and button has one writer at a time.
class ControlPanel : public Behaviour {
    COMPONENT(ControlPanel)
public:
    // editor values
    game::ControlsType ControlsType = game::ControlsType::None;   // the kind it registers under

    Ref<Animator> panelAnimator;

    virtual void OnOpen() {}
    virtual void OnClose() {}
    game::ControlsType GetPanelType() const { return ControlsType; }
    // The panel object's own animator, fetched on first use.
    Animator* GetPanelAnimator();
};

// A panel inside a SubPanelsController; never registered with the panel manager.
class SubPanel : public ControlPanel {
    COMPONENT(SubPanel)
};

// A panel made of sub-panels (the hero on foot and flying), one of them shown.
class SubPanelsController : public ControlPanel {
    COMPONENT(SubPanelsController)
public:
    // editor values
    std::vector<Ref<GameObject>> ControlPanels;   // the sub-panels, by index
    int IndexForFirstPanel = 0;

    int currentPanelIndex = 0;

    void OnOpen() override {}
    void OnOpen(game::ControlsType) {}
    // Shows the sub-panel at the index and hides the current one; nothing for the current
    // index or one past the sub-panels.
    void OnOpen(int subPanelIndex);
};

} // namespace game
