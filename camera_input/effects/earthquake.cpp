/*
 * Shakes the camera's rotation with smooth noise scaled by the envelope, swapping out the previous
 * offset.
 */
#include "camera_input/effects/earthquake.h"

#include "camera_input/effects/smooth_random.h"
#include "camera_input/math/interpolation.h"

namespace game {

void Earthquake::OnUpdate() {
    size = Envelope(Size);
    ApplyRotationOffset(SmoothRandom::GetVector3(Speed) * size, diff);
}

} // namespace game
