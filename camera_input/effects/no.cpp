#include "camera_input/effects/no.h"

#include "camera_input/effects/smooth_random.h"
#include "camera_input/math/interpolation.h"

namespace game {

void No::OnPlay() {
    diff = 0.0f;
    if (Camera* cam = camera()) origPos = cam->transform()->position();
}

void No::OnUpdate() {
    Camera* cam = camera();
    if (!cam) return;
    Transform* t = cam->transform();
    size = Envelope(Angle);
    currPos = fadeState == FadeState::FadeOut ? Interpolation::LerpS2(origPos, t->position(), fadeOutNormalized) : origPos;
    const float a = Mathf::Sin(timeout * Speed) * size;
    t->set_position(currPos);
    Vector3 e = t->localEulerAngles();
    e.y = e.y - diff + a;
    t->set_localEulerAngles(e);
    diff = a;
}

} // namespace game
