#pragma once
#include "camera_input/effects/camera_effect.h"
#include "camera_input/effects/spring.h"

namespace game {

// A noisy shake of the camera's rotation.
class Earthquake : public CameraEffect {
    COMPONENT(Earthquake)
public:
    float Size = 1.0f;
    float Speed = 10.0f;
    Vector3 diff;
    float size = 0.0f;

    void OnPlay() override { diff = Vector3::zero; }
    void OnUpdate() override;
};

} // namespace game
