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

    // The hands of a hero's model, where its weapons and its hook hang.
    static constexpr const char* RightHandPath = "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R";
    static constexpr const char* LeftHandPath = "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L";

    // Replaces the hero's model by newModel (a tree with the same rig): the new model takes the
    // old one's place under the hero, "WeaponsPlaceholder" and "HookPlaceholder" move to its
    // right hand and "LeftWeaponsPlaceholder" to its left hand with what they hold, and the
    // old model is destroyed. False (nothing changed) when the hero or a model is missing.
    static bool SwitchModel(PlayerSetuperHelper* playerSetupHelperInstance, GameObject* newModel);
    // The same for a transformation's body, except that the old model is only switched off,
    // so that the hero can turn back into it.
    static bool SwitchTransformationModel(PlayerSetuperHelper* playerSetupHelperInstance, GameObject* newModel);
};

} // namespace game
