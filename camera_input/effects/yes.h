#pragma once
#include "camera_input/effects/camera_effect.h"
#include "camera_input/effects/spring.h"

namespace game {

// A nod: the pitch swings while the camera is held where the effect began, easing back
// to the mode's position during the fade-out.
class Yes : public CameraEffect {
    COMPONENT(Yes)
public:
    float Angle = 1.0f;
    float Speed = 10.0f;
    float diff = 0.0f;
    float size = 0.0f;
    Vector3 origPos;
    Vector3 currPos;

    void OnPlay() override;
    void OnUpdate() override;
};

} // namespace game
