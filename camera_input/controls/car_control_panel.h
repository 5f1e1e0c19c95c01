#pragma once
#include "camera_input/controls/control_panel.h"

namespace game {

// A car's controls: every stick and aim stick under the panel, inactive ones included,
// switched on when it opens and off when it closes.
class CarControlPanel : public ControlPanel {
    COMPONENT(CarControlPanel)
public:
    void OnOpen() override { SwitchSticks(true); }
    void OnClose() override { SwitchSticks(false); }

private:
    void SwitchSticks(bool on);
};

} // namespace game
