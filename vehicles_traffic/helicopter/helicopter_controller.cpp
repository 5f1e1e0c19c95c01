/*
 * Turns the pilot's axes into forces on a helicopter's rigid body, one physics step at a time.
 * IsInitialized gates the flight: Init clears it, EnterDelay sets it after the boarding wait, and
 * leaving, stopping or drowning clears it again. Within a step, blade speed decides whether it can
 * fly, then the ground ray decides whether it may tilt and turn. Leaving is spread over time, with
 * EvacuationTilt and DeferredDeInit run later by name.
 */
#include "vehicles_traffic/helicopter/helicopter_controller.h"

#include <algorithm>
#include <cmath>

#include "camera_input/controls/controls.h"
#include "character/sensors/water_sensor.h"
#include "vehicles_traffic/helicopter/drivable_helicopter.h"
#include "vehicles_traffic/helicopter/helicopter_details.h"

namespace game {

METHODS(HelicopterController, {"EvacuationTilt", &HelicopterController::EvacuationTilt},
        {"DeferredDeInit", &HelicopterController::DeferredDeInit});

namespace {

// A finite axis value, 0 otherwise.
float Axis(const char* name) {
    const float value = Controls::GetAxis(name);
    // A NaN must stop here: std::clamp lets it through, and verticalForce, which builds on its own
    // last value, could stay NaN for the rest of the drive.
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

// ---------------------------------------------------------------- attach and detach

void HelicopterController::Init(game::DrivableVehicle* drivableVehicle) {
    CancelInvoke("EvacuationTilt");   // a tilt left from this controller's previous drive
    VehicleController::Init(drivableVehicle);
    IsInitialized = false;
    drowned_ = false;
    atCeiling_ = false;
    verticalForce = xTiltAngle = zTiltAngle = xForce = zForce = 0.0f;
    currentHelicopter = dynamic_cast<DrivableHelicopter*>(drivableVehicle);
    if (!currentHelicopter && drivableVehicle)
        Debug::LogError(drivableVehicle->gameObject()->name + ": a helicopter controller on a vehicle that is no helicopter");
    if (Camera* camera = Camera::main()) cameraTransform = camera->transform();
    OpenCabine(true);
    StartCoroutine(EnterDelay());
}

Routine HelicopterController::EnterDelay() {
    co_await WaitForSeconds(EnterInAnimationLength);
    if (!currentHelicopter || !DrivableVehicle) co_return;   // left meanwhile
    IsInitialized = true;
    if (Rigidbody* body = MainRigidbody.get()) body->angularDrag = RigidbodyAngularDrag;
}

void HelicopterController::SetCameraFollowTarget(game::DrivableVehicle* drivableVehicle) {
    StartCoroutine(CameraDelay(drivableVehicle));
}

// The Ref parameter lives in the coroutine across the wait, where a plain pointer could dangle.
// The camera joins only if the same vehicle is still attached by then.
Routine HelicopterController::CameraDelay(Ref<game::DrivableVehicle> vehicle) {
    co_await WaitForSeconds(EnterInAnimationLength);
    if (game::DrivableVehicle* target = vehicle.get(); target && DrivableVehicle.get() == target)
        VehicleController::SetCameraFollowTarget(target);
}

void HelicopterController::OpenCabine(bool getIn) {
    auto* interior = dynamic_cast<HelicopterSpecific*>(VehicleSpecific.get());
    if (!interior || !interior->CabinAnimator || !DrivableVehicle || !DrivableVehicle->AnimateGetInOut) return;
    interior->CabinAnimator->SetBool(HelicopterSpecific::EnterInBool, getIn);
    interior->CabinAnimator->SetTrigger(HelicopterSpecific::OpenTrigger);
}

void HelicopterController::DeInit(std::function<void()> callbackAfterDeInit) {
    // Ends a pending EnterDelay, which would otherwise set IsInitialized again after the pilot has
    // left.
    StopAllCoroutines();
    if (Rigidbody* body = MainRigidbody.get()) {
        if (isGrounded) {
            body->useGravity = true;
            body->angularDrag = 0.05f;
            if (DrivableHelicopter* helicopter = currentHelicopter.get())
                helicopter->bladesRotateSpeed = std::min(helicopter->bladesRotateSpeed, AvaibleToFlyBladesRotateSpeed);
        } else {
            // Left in the air: it tips over once the hero has jumped clear.
            Debug::Log(body->gameObject()->name + " left in the air at " +
                       std::to_string(static_cast<int>(body->position().y)) + " m: it tips over");
            Invoke("EvacuationTilt", JumpOutFromHelicopterAnimationLenght);
        }
    }
    IsInitialized = false;
    OpenCabine(false);
    // Invoke is given only a name and a delay, so the callback waits in this field until
    // DeferredDeInit picks it up.
    deInitAction = std::move(callbackAfterDeInit);
    if (auto* interior = dynamic_cast<HelicopterSpecific*>(VehicleSpecific.get()))
        Invoke("DeferredDeInit", interior->GetOutAnimationTime);
    else
        DeferredDeInit();
}

void HelicopterController::DeferredDeInit() {
    // The field is emptied before the base detach runs, so a callback that leads back here is not
    // run a second time.
    std::function<void()> action = std::move(deInitAction);
    deInitAction = nullptr;
    VehicleController::DeInit(std::move(action));
}

void HelicopterController::EvacuationTilt() {
    DrivableHelicopter* helicopter = currentHelicopter.get();
    Rigidbody* body = helicopter ? helicopter->MainRigidbody() : nullptr;
    if (!body) return;   // the helicopter went away meanwhile
    body->useGravity = true;
    body->angularDrag = 0.05f;
    Transform* t = body->transform();
    body->AddForce(t->right() * EvacuationForce, ForceMode::VelocityChange);
    body->AddTorque(-t->forward() * EvacuationForce, ForceMode::Acceleration);
}

void HelicopterController::StopVehicle(bool inMoment) {
    VehicleController::StopVehicle(inMoment);
    IsInitialized = false;
    if (DrivableHelicopter* helicopter = currentHelicopter.get())
        helicopter->bladesRotateSpeed = std::min(helicopter->bladesRotateSpeed, AvaibleToFlyBladesRotateSpeed);
}

void HelicopterController::Drowning() {
    if (drowned_) return;   // handled once per drive; the hero is already on his way out
    drowned_ = true;
    Debug::LogWarning((currentHelicopter ? currentHelicopter->gameObject()->name : gameObject()->name) +
                      " is in the water: the hero leaves it and it sinks");
    VehicleController::Drowning();
    IsInitialized = false;
    avaibleToFly = false;
    if (DrivableHelicopter* helicopter = currentHelicopter.get())
        helicopter->bladesRotateSpeed = std::min(helicopter->bladesRotateSpeed, AvaibleToFlyBladesRotateSpeed);
    verticalMovementInput = -1.0f;
    if (Rigidbody* body = MainRigidbody.get()) {
        body->useGravity = true;
        VerticalControl(*body, Time::deltaTime);
    }
}

// ---------------------------------------------------------------- flight

void HelicopterController::FixedUpdate() {
    DrivableHelicopter* helicopter = currentHelicopter.get();
    // Tested ahead of IsInitialized, so water also counts during the boarding wait.
    if (helicopter && helicopter->WaterSensor && helicopter->WaterSensor->InWater()) Drowning();
    if (!IsInitialized || !helicopter) return;
    VehicleController::FixedUpdate();
    if (!IsInitialized) return;   // the base step may have put the hero out
    Rigidbody* body = MainRigidbody.get();
    if (!body) return;
    const float dt = Time::deltaTime;

    xAccelerationInput = Axis(XAccelerationAxisName);
    zAccelerationInput = -Axis(ZAccelerationAxisName);
    verticalMovementInput = Axis(VerticalMovementAxisName);

    // Gains one unit per second: from still blades, the default flying limit of 10 is reached
    // after 10 s and the top speed of 20 after 20 s.
    helicopter->bladesRotateSpeed = std::min(helicopter->bladesRotateSpeed + dt, MaxBladesRotateSpeed);
    avaibleToFly = helicopter->bladesRotateSpeed >= AvaibleToFlyBladesRotateSpeed;

    Transform* t = helicopter->transform();
    // The ray starts 0.2 above the pivot, so it need not begin inside ground the pivot touches,
    // and reaches 0.8 below it along the helicopter's own down axis.
    isGrounded = Physics::Raycast(t->position() + t->up() * 0.2f, -t->up(), GroundCheckRayDistance, GroundLayerMask);
    body->useGravity = !avaibleToFly;

    if (avaibleToFly) {
        VerticalControl(*body, dt);
        if (!isGrounded) {
            TiltControl(*body, dt);
            TurnToCamera(*body);
            return;
        }
    }
    // Reached on the ground or with slow blades: tilt and side push then start from 0 at the next
    // take-off instead of resuming old values.
    xTiltAngle = zTiltAngle = xForce = zForce = 0.0f;
}

void HelicopterController::VerticalControl(Rigidbody& body, float dt) {
    const float input = verticalMovementInput;
    // The 0.5 band lets the direction turn: with verticalForce at 10 and input -1 the force is
    // braked toward 0, and once it is down to 0.5 the input may push it negative.
    const bool along = input != 0.0f && (Mathf::Sign(input) == Mathf::Sign(verticalForce) || std::abs(verticalForce) <= 0.5f);
    if (along)
        verticalForce += VerticalMovementVelocity * input;
    else
        // No input, or against the climb: the climb brakes to 0 before it can turn.
        verticalForce = Mathf::Lerp(verticalForce, 0.0f, VerticalMovementBrakeForce * dt);
    verticalForce = std::clamp(verticalForce, -MaxVerticalVelocity, MaxVerticalVelocity);
    if (body.transform()->position().y >= MaximumHelicopterY) {
        // Overrides the pilot at once: at 250 the force becomes -20 whatever the input. To climb
        // again below that, it must first brake to within 0.5 of 0, about 29 steps with a dt of
        // 0.02.
        verticalForce = -MaxVerticalVelocity;
        if (!atCeiling_)
            Debug::Log(body.gameObject()->name + " is at its ceiling of " + std::to_string(static_cast<int>(MaximumHelicopterY)) +
                       " m: it is pushed down");
        atCeiling_ = true;
    } else if (body.transform()->position().y < MaximumHelicopterY - 10.0f) {
        atCeiling_ = false;   // a later climb to the ceiling is told again
    }
    body.AddForce(body.transform()->up() * verticalForce, ForceMode::Acceleration);
}

void HelicopterController::TiltControl(Rigidbody& body, float dt) {
    // A held stick adds a fixed amount per physics step, not scaled by dt: at full input the
    // default tilt limit of 30 degrees takes 30 steps and the force limit of 25 takes 50. A
    // released stick eases both toward 0, by a share dt of what is left.
    const auto move = [&](float input, float& angle, float& force) {
        if (input != 0.0f) {
            angle = std::clamp(angle + input * TiltAngleSpeed, -MaxTiltAngle, MaxTiltAngle);
            force = std::clamp(force + input * SideMovementForce, -MaximumSideForce, MaximumSideForce);
        } else {
            angle = Mathf::LerpAngle(angle, 0.0f, dt);
            force = Mathf::Lerp(force, 0.0f, dt);
        }
    };
    move(xAccelerationInput, xTiltAngle, xForce);
    move(zAccelerationInput, zTiltAngle, zForce);
    // Only the yaw is kept from physics, for TurnToCamera's torque to work on. Pitch and roll are
    // overwritten on each airborne step, so knocks don't build up into a tilt.
    const float yaw = body.rotation().eulerAngles().y;
    body.set_rotation(Quaternion::Euler(xTiltAngle, yaw, zTiltAngle));
    // The stick pushes along the helicopter's own axes: forward with the nose-down tilt,
    // sideways toward the lowered side.
    body.AddRelativeForce(Vector3(-zForce, 0.0f, xForce), ForceMode::Acceleration);
}

void HelicopterController::TurnToCamera(Rigidbody& body) {
    Transform* view = cameraTransform.get();
    if (!view) return;
    // Takes a point 100 ahead of the camera into the helicopter's frame, so r runs from -1 (fully
    // left) to 1 (fully right). With r at 0.5 the default torque is 100000, and it fades as the
    // nose comes round.
    const Vector3 local = body.transform()->InverseTransformPoint(view->position() + view->forward() * 100.0f);
    const float distance = local.magnitude();
    if (!(distance > Mathf::Epsilon)) return;
    const float r = local.x / distance;
    body.AddRelativeTorque(Vector3::up * (TorqueForce * std::abs(r) * Mathf::Sign(r)));
}

} // namespace game
