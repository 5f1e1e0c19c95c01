#pragma once
#include "camera_input/modes/third_person_camera_mode.h"

namespace game {

// The third-person camera for big heroes: the same behaviour on ThirdPersonConfigBIG sets.
class ThirdPersonCameraModeBIG : public ThirdPersonCameraMode {
    COMPONENT(ThirdPersonCameraModeBIG)
public:
    Type ModeType() const override { return Type::ThirdPersonBig; }

protected:
    void TakeModeConfig() override;
};

} // namespace game
