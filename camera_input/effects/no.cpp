/*
 * Turns the camera's local yaw by the change in swing since last time.
 */
#include "camera_input/effects/no.h"

namespace game {

void No::Swing(Transform* camera, float previous, float next) {
    Vector3 e = camera->localEulerAngles();
    e.y = e.y - previous + next;
    camera->set_localEulerAngles(e);
}

} // namespace game
