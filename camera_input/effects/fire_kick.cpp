/*
 * Turns the camera's pitch up and back, replacing the previous frame's kick each time.
 */
#include "camera_input/effects/fire_kick.h"

#include "camera_input/effects/smooth_random.h"
#include "camera_input/math/interpolation.h"

namespace game {

void FireKick::OnPlay() {
    diff = 0.0f;
    KickTime = Mathf::Clamp(KickTime, 0.0f, Length);
}

float FireKick::Offset() const {
    // A KickTime of 0 never enters this branch, so the division is by a positive number.
    if (timeout < KickTime) return Interpolation::LerpS2(0.0f, KickAngle, timeout / KickTime);
    const float rest = Length - KickTime;
    // No time left to return in: the kick is over.
    if (rest <= 0.0f) return 0.0f;
    return Interpolation::LerpS(KickAngle, 0.0f, (timeout - KickTime) / rest);
}

void FireKick::OnUpdate() {
    Camera* cam = camera();
    if (!cam) return;
    const float a = Offset();
    Transform* t = cam->transform();
    Vector3 e = t->eulerAngles();
    e.x = e.x - diff - a;
    t->set_eulerAngles(e);
    // Stored negated, so the next subtraction takes the old kick back: going from 2 to 3 lowers
    // the angle by 1.
    diff = -a;
}

} // namespace game
