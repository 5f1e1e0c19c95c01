#pragma once
#include "camera_input/effects/camera_effect.h"
#include "camera_input/effects/spring.h"

namespace game {

// A dip of the camera after a hard landing, driven by a spring kicked for a few frames;
// at most 2 units deep for a landing at 10 units per second or faster.
class Fall : public CameraEffect {
    COMPONENT(Fall)
public:
    float Mass = 0.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;
    float Force = 0.0f;
    int ForceFrames = 0;
    float ImpactVelocity = 0.0f;
    Spring spring;
    float frameCounter = 0.0f;
    float DistanceMax = 0.0f;

    void Init() override;
    void OnPlay() override;
    void OnUpdate() override;
};

} // namespace game
