/*
 * Lowers the camera by a spring distance that is capped according to the landing speed.
 */
#include "camera_input/effects/fall.h"

#include "camera_input/effects/smooth_random.h"
#include "camera_input/math/interpolation.h"

namespace game {

void Fall::Init() {
    CameraEffect::Init();
    spring.Setup(Mass, Distance, Strength, Damping);
}

void Fall::OnPlay() {
    spring.Setup(Mass, Distance, Strength, Damping);
    frameCounter = static_cast<float>(ForceFrames);
}

void Fall::OnUpdate() {
    if (frameCounter > 0.0f) {
        // Added per frame without the time step: Force 2 over 3 frames adds 6 to the velocity in
        // total.
        spring.velocity += Force;
        frameCounter -= 1.0f;
    }
    const float x = spring.Calculate(Time::deltaTime);
    // An impact of 5 allows a dip of 1. The cap limits downward movement only; a negative distance
    // passes through.
    DistanceMax = 2.0f * Mathf::Clamp01(ImpactVelocity / 10.0f);
    if (Camera* cam = camera())
        cam->transform()->set_position(cam->transform()->position() + Vector3::down * Mathf::Min(x, DistanceMax) * SpringFactor(x));
}

} // namespace game
