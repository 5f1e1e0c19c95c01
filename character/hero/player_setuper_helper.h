#pragma once
// The description a hero template carries: its parts, the camera it wants and which ability
// controls the HUD shows for it.
#include <string>
#include <vector>

#include "camera_input/controls/controls_type.h"
#include "core/game.h"

namespace game {

class Player;
class WeaponController;
class AnimationController;
class PlayerInitializer;

class PlayerSetuperHelper : public Behaviour {
    COMPONENT(PlayerSetuperHelper)
public:
    Ref<Player> PlayerScript;
    Ref<game::WeaponController> WeaponController;
    Ref<game::AnimationController> AnimationController;
    Ref<PlayerInitializer> Initializer;
    int CameraModeType = 0;                     // the camera mode type the hero wants (third person)
    std::string CollisionConfigName = "Default";
    bool Rope = false;
    bool SuperFly = false;
    bool SuperKick = false;
    std::vector<ControlsType> TransformationControlsPanels;
};

} // namespace game
