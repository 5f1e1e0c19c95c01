/*
 * Shifts the camera vertically by a spring that OnPlay resets, so a restart does not carry over
 * the old velocity.
 */
#include "camera_input/effects/stomp.h"

#include "camera_input/effects/smooth_random.h"
#include "camera_input/math/interpolation.h"

namespace game {

void Stomp::OnPlay() { spring.Setup(Mass, Distance, Strength, Damping); }

void Stomp::OnUpdate() {
    const float x = spring.Calculate(Time::deltaTime);
    if (Camera* cam = camera()) cam->transform()->set_position(cam->transform()->position() + Vector3::up * x * SpringFactor(x));
}

} // namespace game
