#pragma once
#include <vector>

#include "camera_input/controls/control_panel.h"
#include "camera_input/widgets/control_button_manager.h"

namespace game {

// The tank's controls: sticks, the axis buttons, the gun's reload indicator and the
// get-out button shown after the getting-in animation.
class TankControlPanel : public ControlPanel {
    COMPONENT(TankControlPanel)
public:
    // Fails with "TankControlPanel is not initialized" until a panel has woken.
    static TankControlPanel& Instance();
    // The woken panel, or null where the scene has none.
    static TankControlPanel* TryInstance() { return instance_.get(); }

    // editor values
    std::vector<Ref<Joystick>> Joysticks;
    Ref<ControlButtonManager> ButtonManager;
    Ref<Image> ReloadIndicator;
    Ref<GameObject> GetOutButton;
    float GetInAnimationLength = 0.0f;

    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
    // Shows the get-out button (called by name, GetInAnimationLength seconds after opening).
    void DefferedGetOutButtonActivate();

private:
    static inline Ref<TankControlPanel> instance_;
};

} // namespace game
