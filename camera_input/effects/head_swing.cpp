/*
 * Pins the camera's position while a sine drives one angle through the subclass's Swing.
 */
#include "camera_input/effects/head_swing.h"

#include "camera_input/math/interpolation.h"

namespace game {

void HeadSwing::OnPlay() {
    diff = 0.0f;
    if (Camera* cam = camera()) origPos = cam->transform()->position();
}

void HeadSwing::OnUpdate() {
    Camera* cam = camera();
    if (!cam) return;
    Transform* t = cam->transform();
    size = Envelope(Angle);
    // The position must be read before it is overwritten below, since the fade-out eases towards
    // where the camera was placed this frame.
    currPos = fadeState == FadeState::FadeOut ? Interpolation::LerpS2(origPos, t->position(), fadeOutNormalized) : origPos;
    const float a = Mathf::Sin(timeout * Speed) * size;
    t->set_position(currPos);
    Swing(t, diff, a);
    diff = a;
}

} // namespace game
