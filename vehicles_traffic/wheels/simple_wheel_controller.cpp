/*
 * Awake records the collider's starting radius, which both the slow radius changes and the reset
 * rely on. Physics steps drive the slow tick that alters the radius, while each frame separately
 * copies the collider's pose to the visual model.
 */
#include "vehicles_traffic/wheels/simple_wheel_controller.h"

#include <algorithm>

#include "vehicles_traffic/wheels/motorcycle_fake_wheel_controller.h"

namespace game {

// The slow updater is not copied because its callback captures this, and a copied one would act on
// the source wheel. The radii stay 0 until Awake measures them.
SimpleWheelController::SimpleWheelController(const SimpleWheelController& other)
    : Behaviour(other), Wheel(other.Wheel), WheelModel(other.WheelModel), WheelPoint(other.WheelPoint),
      IsBikeWheel(other.IsBikeWheel), FakeWheelModel(other.FakeWheelModel),
      motorcycleFakeWheelController(other.motorcycleFakeWheelController) {}

void SimpleWheelController::Awake() {
    if (!Wheel) Wheel = GetComponent<WheelCollider>();
    if (!WheelModel && transform()->childCount() > 0) WheelModel = transform()->GetChild(0);
    if (Wheel) {
        startWheelRadius = Wheel->radius;
        maxWheelRadius = startWheelRadius * MaxRadiusFactor;
    }
    slowUpdate = SlowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void SimpleWheelController::FixedUpdate() { slowUpdate.ProceedOnFixedUpdate(); }

void SimpleWheelController::SlowUpdate() {
    WheelCollider* wheel = Wheel.get();
    if (!wheel) return;
    const float step = Time::fixedDeltaTime;
    if (!wheel->isGrounded()) {
        if (wheel->radius < maxWheelRadius) wheel->radius += step;
    } else if (wheel->radius > startWheelRadius) {
        // Shrinking takes twice the growth step and is clamped: from 0.43 with start 0.40 and step
        // 0.02, 0.39 becomes 0.40.
        wheel->radius = std::max(wheel->radius - 2.0f * step, startWheelRadius);
    }
}

void SimpleWheelController::Update() {
    WheelCollider* wheel = Wheel.get();
    Transform* model = WheelModel.get();
    if (!wheel || !model) return;
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    if ((IsBikeWheel || motorcycleFakeWheelController) && WheelPoint) {
        // A two-wheeler's wheel stays on its point and follows only the suspension.
        Vector3 point = WheelPoint->position();
        point.y = position.y;
        position = point;
    }
    model->set_position(position);
    model->set_rotation(rotation);
}

// Needs Awake to have run with a collider, since the stored radius is 0 before that.
void SimpleWheelController::ResetWheelCollider() {
    if (Wheel) Wheel->radius = startWheelRadius;
}

} // namespace game
