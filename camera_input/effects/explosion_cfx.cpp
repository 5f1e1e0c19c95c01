/*
 * Combines a noisy rotation with a spring-driven shift along a line fixed when the effect starts.
 */
#include "camera_input/effects/explosion_cfx.h"

#include "camera_input/effects/smooth_random.h"
#include "camera_input/math/interpolation.h"

namespace game {

void ExplosionCFX::OnPlay() {
    posSpring.Setup(Mass, Distance, Strength, Damping);
    // The direction is taken once, so position must be set before Play. A positive spring distance
    // moves the camera towards the blast, a negative one away.
    if (Camera* cam = camera()) v0 = (position - cam->transform()->position()).normalized();
    diff = Vector3::zero;
}

void ExplosionCFX::OnUpdate() {
    const float x = posSpring.Calculate(Time::deltaTime);
    size = Envelope(Size);
    const float c = SpringFactor(x);
    ApplyRotationOffset(SmoothRandom::GetVector3(Speed) * size, diff);
    if (Camera* cam = camera()) cam->transform()->set_position(cam->transform()->position() + v0 * x * c);
}

} // namespace game
