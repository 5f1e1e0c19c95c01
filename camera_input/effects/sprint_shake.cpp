/*
 * Adds envelope-scaled smooth noise to the camera's rotation and removes what the last frame
 * added.
 */
#include "camera_input/effects/sprint_shake.h"

#include "camera_input/effects/smooth_random.h"
#include "camera_input/math/interpolation.h"

namespace game {

void SprintShake::OnUpdate() {
    size = Envelope(Size);
    ApplyRotationOffset(SmoothRandom::GetVector3(Speed) * size, diff);
}

} // namespace game
