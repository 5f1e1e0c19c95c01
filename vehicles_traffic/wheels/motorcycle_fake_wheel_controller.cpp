/*
 * Each frame takes the inverse of PhysWheel's local rotation: 30° becomes -30° about the same
 * axis.
 */
#include "vehicles_traffic/wheels/motorcycle_fake_wheel_controller.h"

namespace game {

void MotorcycleFakeWheelController::Update() {
    if (!PhysWheel) return;
    transform()->set_localRotation(Quaternion::Inverse(PhysWheel->localRotation()));
}

} // namespace game
