#pragma once
#include <map>

#include "camera_input/controls/control_panel.h"
#include "core/game.h"

namespace game {

class MenuPanelManager;

// Shows exactly one registered control panel at a time, switched by kind (and, for a
// panel of sub-panels, by sub-panel index). Lives on "UI/Canvas/Game/Controls" beside the
// menu switcher that opens and closes the panel objects.
class ControlsPanelManager : public Behaviour {
    COMPONENT(ControlsPanelManager)
public:
    static constexpr const char* ControlsPath = "UI/Canvas/Game/Controls";

    // The stored manager; when unset or destroyed, the one on "UI/Canvas/Game/Controls".
    static ControlsPanelManager* Instance();

    Ref<ControlPanel> activePanel;
    std::map<ControlsType, Ref<ControlPanel>> panels;
    Ref<MenuPanelManager> panelManager;

    void Awake() override;

    // Registers every control panel under this object (inactive ones included) by kind,
    // except sub-panels; a second panel of one kind fails.
    void SetUpPanels();
    // Closes the active panel and opens the registered panel of the kind; nothing when that
    // panel is destroyed or already active. A kind that is not registered fails.
    void SwitchPanel(ControlsType controlsType);
    void SwitchSubPanel(ControlsType controlsType, int subPanelIndex);
    // The first control panel reached from a menu switcher by following the panels it opens
    // first; fails when the chain ends (or comes back to a panel it passed) without one.
    ControlPanel* GetControlPanel(MenuPanelManager* MPM);
    // The registered panel of that kind, after registering the panels afresh.
    Transform* GetControlPanel(ControlsType controlsType);

private:
    ControlPanel* Registered(ControlsType controlsType) const;
    static inline Ref<ControlsPanelManager> instance_;
};

} // namespace game
