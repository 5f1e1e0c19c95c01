/*
 * Tilts the camera's world pitch by the change in swing.
 */
#include "camera_input/effects/yes.h"

namespace game {

void Yes::Swing(Transform* camera, float previous, float next) {
    Vector3 e = camera->eulerAngles();
    e.x = e.x - previous + next;
    camera->set_eulerAngles(e);
}

} // namespace game
