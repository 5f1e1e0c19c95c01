#pragma once
#include "camera_input/effects/camera_effect.h"
#include "camera_input/effects/spring.h"

namespace game {

// A bounce of the camera along world up, driven by a spring.
class Stomp : public CameraEffect {
    COMPONENT(Stomp)
public:
    float Mass = 0.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;
    Spring spring;

    void OnPlay() override;
    void OnUpdate() override;
};

} // namespace game
