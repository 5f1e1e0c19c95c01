#pragma once
// Wires the managers and the HUD to a newly placed hero.
#include <array>

#include "camera_input/controls/controls_type.h"
#include "core/game.h"

namespace game {

class PlayerSetuperHelper;

class PlayerSetuper {
public:
    static constexpr const char* MainPanel = "Canvas/Game/Main/";
    static constexpr const char* CharacterControls = "Canvas/Game/Controls/Character/";
    static inline const std::array<ControlsType, 6> allControlsPanels = {
        ControlsType::Moto, ControlsType::Car, ControlsType::Copter, ControlsType::Mech, ControlsType::Mech, ControlsType::Tank};

    // Points the camera (and the map and upgrade panels, where the scene has them) at the hero.
    static void SetUpManagers(PlayerSetuperHelper* playerSetupHelperInstance, GameObject* UIGO);
    // Copies the default hero's HUD links onto the hero and shows the controls its abilities need.
    static void SetUpUI(PlayerSetuperHelper* playerSetupHelperInstance, PlayerSetuperHelper* defaultHelper, GameObject* UIGO);
};

} // namespace game
