#pragma once
#include "camera_input/modes/camera_mode.h"

namespace game {

// The camera after the hero dies: a slow circle about the body at a fixed downward angle,
// keeping the distance it had at the death unless collision is on. Its numbers come from
// the DeadConfig on its object.
class DeadCameraMode : public CameraMode {
    COMPONENT(DeadCameraMode)
public:
    float rotX = 0.0f;
    float rotY = 0.0f;
    float angle = 0.0f;   // the yaw step of the last frame, radians

    Type ModeType() const override { return Type::Dead; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;
};

} // namespace game
