/*
 * Adds wheel grounding, an anti-roll torque and an animated door interior to the base vehicle.
 * Awake collects the wheels that the ground check and the torque share. OpenVehicleDoor puts a
 * pooled interior in place of the simple model and locks entry, and DoorRoutine lifts the lock
 * halfway and returns the interior at the end. Drive and DeInit return it early.
 */
#include "vehicles_traffic/vehicles/drivable_car.h"

#include <cmath>

#include "core/pool/pool_manager.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/vehicles/car_details.h"
#include "vehicles_traffic/wheels/steering_wheels.h"

namespace game {

void DrivableCar::Awake() {
    DrivableVehicle::Awake();
    steeringWheels = GetComponentInChildren<SteeringWheels>(true);
    if (!steeringWheels) Debug::LogWarning("Drivable car without steeringWheels");
    wheels.clear();
    for (WheelCollider* wheel : GetComponentsInChildren<WheelCollider>(true)) wheels.emplace_back(wheel);
    if (wheels.empty()) Debug::LogError("Drivable car without wheels");
}

void DrivableCar::DeInit() {
    ReturnDoorInterior();
    DrivableVehicle::DeInit();
}

void DrivableCar::Drive(Player* newDriver) {
    // Returning the interior shows the simple model again, as no controller is attached yet; the
    // base then hides it once the controller is in place.
    ReturnDoorInterior();
    DrivableVehicle::Drive(newDriver);
}

bool DrivableCar::IsAbleToEnter() { return !whileDoorOpenLock && DrivableVehicle::IsAbleToEnter() && !DeepInWater; }

void DrivableCar::CheckLocationOnGround() {
    if (wheels.empty()) return;
    bool grounded = false;
    for (const Ref<WheelCollider>& wheel : wheels)
        if (wheel && wheel->isGrounded()) grounded = true;
    OnGround = grounded;
}

// Each wheel adds its share of the suspension travel times its sideways distance from the centre.
// With a travel of 0.2, a wheel 0.1 from its mount and 0.8 to the left adds 0.5 * 0.8 = 0.4; one
// 0.05 from its mount and 0.8 to the right adds -0.2. The sum 0.2 at force 1000 gives a torque of
// 200 about the forward axis.
void DrivableCar::ApplyStabilization(float force) {
    if (!OnGround) return;
    Rigidbody* body = MainRigidbody();
    if (!body) return;
    const Vector3 centre = VehiclePoints.CenterOfMass ? VehiclePoints.CenterOfMass->position() : body->position();
    const Vector3 right = transform()->right();
    float sum = 0.0f;
    for (const Ref<WheelCollider>& wheel : wheels) {
        WheelCollider* w = wheel.get();
        if (!w || w->suspensionDistance <= 0.0f) continue;   // no travel, no share of the roll
        Vector3 pose;
        Quaternion rotation;
        w->GetWorldPose(pose, rotation);
        const Vector3 mount = w->transform()->position();
        sum += Vector3::Distance(pose, mount) / w->suspensionDistance * Vector3::Dot(centre - mount, right);
    }
    body->AddRelativeTorque(Vector3::forward * (sum * force));
}

// ---------------------------------------------------------------- doors

void DrivableCar::OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
    if (controller || vehicleSpecific || !VehicleSpecificPrefab) return;
    PoolManager& pool = PoolManager::Instance();
    game::VehicleSpecific* interior = pool.GetFromPool(VehicleSpecificPrefab.get());
    if (!interior) return;
    vehicleSpecific = interior;
    whileDoorOpenLock = true;
    // The hook is set before the interior is used, so a return started elsewhere also clears the
    // reference and the lock.
    pool.AddBeforeReturnEvent(interior->gameObject(),
                              PoolEventProcessor::PoolEvent(this, &DrivableCar::OnDoorInteriorReturned));
    if (SimpleModel) SimpleModel->SetActive(false);
    Transform* parent = MainRigidbody() ? MainRigidbody()->transform() : transform();
    interior->transform()->SetParent(parent, false);
    interior->transform()->set_localPosition(Vector3::zero);
    interior->transform()->set_localRotation(Quaternion::identity);
    float time = OtherInteriorDoorTime;
    if (auto* car = dynamic_cast<CarSpecific*>(interior)) {
        time = car->GetOutAnimationTime;
        if (car->CarAnimator) {
            car->CarAnimator->SetBool(CarSpecific::EnterInCar, isGettingIn);
            car->CarAnimator->SetTrigger(door == VehicleDoor::LeftDoor ? CarSpecific::LeftOpen : CarSpecific::RightOpen);
        }
    }
    StartCoroutine(DoorRoutine(time));
}

// With a time of 3 seconds, entry is unlocked at 1.5 and the interior goes back at 3.
Routine DrivableCar::DoorRoutine(float time) {
    co_await WaitForSeconds(time / 2.0f);
    if (vehicleSpecific) whileDoorOpenLock = false;
    co_await WaitForSeconds(time / 2.0f);
    ReturnDoorInterior();
}

void DrivableCar::OnDoorInteriorReturned(GameObject*) {
    vehicleSpecific = nullptr;
    whileDoorOpenLock = false;
    // With a controller attached the simple model stays hidden, as Drive left it.
    if (!controller && SimpleModel) SimpleModel->SetActive(true);
}

void DrivableCar::ReturnDoorInterior() {
    game::VehicleSpecific* interior = vehicleSpecific.get();
    if (!interior) return;
    bool returned = false;
    try {
        returned = PoolManager::Instance().ReturnToPool(interior->gameObject());
    } catch (const Failure&) {
    }
    // A Failure counts as not returned; the reference and the lock are then cleared by hand, since
    // the return hook can't be relied on.
    if (!returned) {
        vehicleSpecific = nullptr;
        whileDoorOpenLock = false;
        Destroy(interior->gameObject());
    }
}

} // namespace game
