#pragma once
#include "camera_input/effects/camera_effect.h"
#include "camera_input/effects/spring.h"

namespace game {

// The shake of a nearby explosion: a noisy turn and a spring push along the line to the
// blast.
class ExplosionCFX : public CameraEffect {
    COMPONENT(ExplosionCFX)
public:
    float Mass = 0.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;
    Vector3 position;   // the explosion point
    float Size = 1.0f;
    float Speed = 10.0f;
    float size = 0.0f;
    Spring posSpring;
    Vector3 v0;
    Vector3 diff;

    void OnPlay() override;
    void OnUpdate() override;
};

} // namespace game
