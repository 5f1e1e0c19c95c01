/*
 * Turns the rider's input into the motion of a two-wheeled vehicle, and undoes that setup when he
 * leaves. Init has to run first, because it finds the wheels, handlebar and hero's animator that
 * the other steps read. Each frame Update reads the axes, drives and then brakes, passing data
 * through MotorInput, steerInput and speed. FixedUpdate pitches the body, while LateUpdate rolls
 * it by hand because physics roll is frozen during the ride. DropFromSpeed and DropFrom lead to
 * DropRoutine, which swaps the hero for a ragdoll.
 */
#include "vehicles_traffic/motorcycle/motorcycle_controller.h"

#include <algorithm>
#include <cmath>

#include "camera_input/controls/controls.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/ik/my_custom_ik.h"
#include "character/vehicles/player_interactions_manager.h"
#include "vehicles_traffic/motorcycle/motorcycle_driver_body_behavior.h"
#include "vehicles_traffic/motorcycle/motorcycle_details.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/wheels/motorcycle_fake_wheel_controller.h"
#include "vehicles_traffic/wheels/simple_wheel_controller.h"
#include "vehicles_traffic/wheels/steering_wheels.h"

namespace game {

namespace {

bool HeroSeated() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions && interactions->sitInVehicle;
}

// std::clamp lets a NaN through, since comparisons with it are false, so axis values are filtered
// here first. A single NaN would otherwise stay in steerInput through the smoothing.
float FiniteOr0(float value) { return std::isfinite(value) ? value : 0.0f; }

} // namespace

// ---- attach and detach ----

void MotorcycleController::Init(game::DrivableVehicle* drivableVehicle) {
    CarController::Init(drivableVehicle);
    mainDrivableVehicle = drivableVehicle;
    motorcycleSpecific = dynamic_cast<MotorcycleSpecific*>(VehicleSpecific.get());
    MotorcycleSpecific* interior = motorcycleSpecific.get();
    if (!interior) {
        Debug::LogError(std::string(drivableVehicle ? drivableVehicle->gameObject()->name : "?") +
                        ": a motorcycle needs a MotorcycleSpecific interior");
    } else {
        leanAngle = interior->MaxLeanAngle;
        helm = interior->Helm;
        // Turns wheel degrees into handlebar degrees: HelmAngle 30 with SteerAngle 40 gives 0.75,
        // so a wheel at 20 turns the bar by 15. A zero SteerAngle leaves the bar still.
        helmAngleMultiplier = SteerAngle != 0.0f ? interior->HelmAngle / SteerAngle : 0.0f;
        if (helm) helmStartRotation = helm->transform()->localEulerAngles();
        // The wait also lets this method finish first: the bone lookup needs playersAnimator,
        // which is set only near the end.
        SwithDriverModelDelay(true, interior->GetOutAnimationTime);
    }
    if (Rigidbody* body = MainRigidbody.get()) {
        // Physics may no longer roll the bike, or it would tip over on its two wheels. OR-ing
        // keeps the constraints the body already has.
        body->set_constraints(body->constraints() | RigidbodyConstraints::FreezeRotationZ);
        body->set_mass(BikeMass);
        body->maxAngularVelocity = 2.0f;
    }
    FrontWheelCollider = nullptr;
    RearWheelCollider = nullptr;
    // The front wheel is the first steered one; any other becomes the rear, the last one winning
    // if there are several. With no steered wheel the front stays null and later steps skip it.
    WheelCollider* front = steerWheels.empty() ? nullptr : steerWheels[0].get();
    for (const Ref<WheelCollider>& wheel : wheels) {
        if (!wheel) continue;
        if (wheel.get() == front)
            FrontWheelCollider = wheel;
        else
            RearWheelCollider = wheel;
    }
    FrontWheelController = FrontWheelCollider ? FrontWheelCollider->GetComponent<SimpleWheelController>() : nullptr;
    RearWheelController = RearWheelCollider ? RearWheelCollider->GetComponent<SimpleWheelController>() : nullptr;
    if (FrontWheelController && interior) {
        FrontWheelController->WheelPoint = interior->FrontWheelPoint;
        Transform* point = interior->FrontWheelPoint.get();
        fakeWheel = point ? point->GetComponentInChildren<MotorcycleFakeWheelController>(true) : nullptr;
        // An interior with its own visual front wheel replaces the controller's WheelModel, which
        // is hidden so that two wheels are not drawn. DeInit shows it again.
        if (fakeWheel) {
            FrontWheelController->FakeWheelModel = fakeWheel->transform();
            FrontWheelController->motorcycleFakeWheelController = fakeWheel;
            if (RearWheelController) fakeWheel->PhysWheel = RearWheelController->WheelModel;
            if (FrontWheelController->WheelModel) FrontWheelController->WheelModel->gameObject()->SetActive(false);
        }
    }
    ResetWheelRadii();
    if (interior && interior->BrakeSound && BrakeAudioSource) {
        BrakeAudioSource->set_clip(interior->BrakeSound);
        BrakeAudioSource->loop = true;
    }
    Player* hero = player.get();
    AnimationController* animation = hero ? hero->AnimController() : nullptr;
    playersAnimator = animation ? animation->MainAnimator.get() : nullptr;
    MotorInput = steerInput = leanInput = 0.0f;
    crashed = reversing = dropping_ = false;
    IsInitialized = true;
}

// Gives back what Init changed. The colliders and wheel controllers must be used before they are
// set to null, and the base class goes last because the callback is moved into it.
void MotorcycleController::DeInit(std::function<void()> callbackAfterDeInit) {
    if (helm) helm->transform()->set_localEulerAngles(helmStartRotation);
    if (FrontWheelController) {
        FrontWheelController->WheelPoint = nullptr;
        FrontWheelController->FakeWheelModel = nullptr;
        FrontWheelController->motorcycleFakeWheelController = nullptr;
        if (FrontWheelController->WheelModel) FrontWheelController->WheelModel->gameObject()->SetActive(true);
    }
    if (Rigidbody* body = MainRigidbody.get()) body->set_centerOfMass(primordialCenterOfMass);
    if (game::DrivableVehicle* vehicle = DrivableVehicle.get()) vehicle->CalculateInertiaTensor();
    MotorInput = 0.0f;
    if (RearWheelCollider) RearWheelCollider->motorTorque = 0.0f;
    for (WheelCollider* wheel : {FrontWheelCollider.get(), RearWheelCollider.get()})
        if (wheel) wheel->brakeTorque = Brake;
    if (FrontWheelCollider) FrontWheelCollider->steerAngle = 0.0f;
    FrontWheelCollider = RearWheelCollider = nullptr;
    FrontWheelController = RearWheelController = nullptr;
    fakeWheel = nullptr;
    CarController::DeInit(std::move(callbackAfterDeInit));
}

void MotorcycleController::SwithDriverModelDelay(bool isGetin, float time) {
    StartCoroutine(DriverModelAfter(isGetin, time));
}

Routine MotorcycleController::DriverModelAfter(bool isGetin, float time) {
    co_await WaitForSeconds(time);
    SwithDriverModel(isGetin);
}

// Points the rider model's arm IK and body behaviour at the hero's own bones. A call with false
// does nothing, and limbs other than the two named arms keep their bones.
void MotorcycleController::SwithDriverModel(bool isGetin) {
    if (!isGetin) return;
    MotorcycleSpecific* interior = motorcycleSpecific.get();
    GameObject* model = interior ? interior->DriverModel.get() : nullptr;
    Animator* bones = playersAnimator.get();
    if (!model || !bones) return;
    if (auto* ik = model->GetComponentInChildren<MyCustomIK>(true)) {
        for (MyCustomIK::Limb& limb : ik->Limbs) {
            const bool right = limb.LimbName == "RightArm";
            if (!right && limb.LimbName != "LeftArm") continue;
            limb.upperArm = bones->GetBoneTransform(right ? HumanBodyBones::RightUpperArm : HumanBodyBones::LeftUpperArm);
            limb.forearm = bones->GetBoneTransform(right ? HumanBodyBones::RightLowerArm : HumanBodyBones::LeftLowerArm);
            limb.hand = bones->GetBoneTransform(right ? HumanBodyBones::RightHand : HumanBodyBones::LeftHand);
        }
    }
    if (auto* body = model->GetComponentInChildren<MotorcycleDriverBodyBehavior>(true))
        body->SetBones(bones->GetBoneTransform(HumanBodyBones::Head), bones->GetBoneTransform(HumanBodyBones::Chest),
                       bones->GetBoneTransform(HumanBodyBones::Spine));
}

// ---- driving ----

float MotorcycleController::TopSpeed() const {
    // Returns 0 without a vehicle, so callers test the result before dividing by it.
    const game::DrivableVehicle* vehicle = DrivableVehicle.get();
    return vehicle ? vehicle->MaxSpeed * vehicle->playerMaxSpeedStatMultiplyer : 0.0f;
}

bool MotorcycleController::AnyWheelGrounded() const {
    return (FrontWheelCollider && FrontWheelCollider->isGrounded()) ||
           (RearWheelCollider && RearWheelCollider->isGrounded());
}

void MotorcycleController::ResetWheelRadii() {
    for (SimpleWheelController* wheel : {FrontWheelController.get(), RearWheelController.get()})
        if (wheel) wheel->ResetWheelCollider();
}

// Inputs must come first, since the torque, gears, engine sound and brakes of the same frame read
// the MotorInput it sets. The speed Inputs uses is still the one Drive stored earlier.
void MotorcycleController::Update() {
    if (!IsInitialized) return;
    if (HeroSeated()) {
        Inputs();
        Drive();
    }
    ProceedStamina();
    ShiftGears(MotorInput);
    ProceedEnginePitchSound(MotorInput);
    Braking();
    BrakeEffect();
}

void MotorcycleController::Inputs() {
    if (VehicleIsDrowning()) {
        MotorInput = 0.0f;
        if (EngineAudioSource) EngineAudioSource->Stop();
        return;
    }
    // Read before the crash test, so the lean axis still works while a crash cuts throttle and
    // steering.
    leanInput = FiniteOr0(Controls::GetAxis(LeanAxisName));
    if (crashed) {
        MotorInput = steerInput = 0.0f;
        return;
    }
    MotorInput = std::clamp(FiniteOr0(Controls::GetAxis(ThrottleAxeName)), -1.0f, 1.0f);
    const float steerAxis = std::clamp(FiniteOr0(Controls::GetAxis(SteerAxeName)), -1.0f, 1.0f);
    const float top = TopSpeed();
    const float weaken = top > 0.0f ? 1.0f - SteerSpeedRate * std::fabs(speed) / top : 1.0f;
    // Steering eases toward the axis. With a 0.02 s frame at standstill the rate is 4 * 0.02 =
    // 0.08, so an axis of 1 moves steerInput from 0 to 0.08; at top speed the step is 0.06.
    // Releasing the axis makes the return five times faster.
    float rate = LeanRate * Time::deltaTime * weaken;
    if (steerAxis == 0.0f) rate *= 5.0f;
    steerInput = Mathf::Lerp(steerInput, steerAxis, rate);
    const Rigidbody* body = MainRigidbody.get();
    const float localForward = body ? body->transform()->InverseTransformDirection(body->velocity()).z : 0.0f;
    // Negative throttle brakes while the bike rolls forward at 0.1 or more, and reverses below
    // that. Drive and Braking both follow this flag, so they don't work against each other.
    reversing = MotorInput < 0.0f && localForward < 0.1f;
}

void MotorcycleController::Drive() {
    ResetWheelRadii();
    speed = CalcSpeedKmh();
    const float top = TopSpeed();
    const float weaken = top > 0.0f ? 1.0f - SteerSpeedRate * std::fabs(speed) / top : 1.0f;
    // With SteerAngle 40 and full steering the wheel turns 40 degrees at standstill and 30 at top
    // speed, where a quarter of the angle is gone.
    const float steerAngle = SteerAngle * steerInput * weaken;
    if (FrontWheelCollider) FrontWheelCollider->steerAngle = steerAngle;
    if (helm) helm->transform()->set_localEulerAngles(helmStartRotation + Vector3(0, 0, steerAngle * helmAngleMultiplier));
    WheelCollider* rear = RearWheelCollider.get();
    if (!rear) return;
    if (speed > top) {
        rear->motorTorque = 0.0f;
    } else if (!reversing) {
        rear->motorTorque = EngineTorque * std::clamp(MotorInput, 0.0f, 1.0f) * std::clamp(gearEffect, 0.1f, 2.0f);
        const float throttle = FiniteOr0(Controls::GetAxis(ThrottleAxeName));
        game::DrivableVehicle* vehicle = DrivableVehicle.get();
        // This push adds to the wheel torque but needs a wheel on the ground, so the throttle
        // gives no thrust in the air. Acceleration 2, a stat of 1 and half throttle give 1000.
        if (throttle > 0.0f && AnyWheelGrounded() && MainRigidbody && vehicle && !crashed)
            MainRigidbody->AddForce(MainRigidbody->transform()->forward() *
                                    (1000.0f * vehicle->Acceleration * vehicle->playerAccelerationStatMultiplyer *
                                     std::min(throttle, 1.0f)));
    } else {
        // Backing up is limited by the speed's size, whichever way the bike rolls.
        rear->motorTorque = std::fabs(speed) < 10.0f ? EngineTorque * MotorInput * 0.25f : 0.0f;
    }
}

void MotorcycleController::Braking() {
    WheelCollider* front = FrontWheelCollider.get();
    WheelCollider* rear = RearWheelCollider.get();
    auto brakes = [&](float f, float r) {
        if (front) front->brakeTorque = f;
        if (rear) rear->brakeTorque = r;
    };
    if (std::fabs(MotorInput) <= 0.05f) {
        isBraking = false;
        brakes(Brake / 25.0f, Brake / 25.0f);
    } else if (MotorInput > 0.0f || reversing) {
        isBraking = false;
        brakes(0.0f, 0.0f);
    } else {
        isBraking = true;
        // Full input with Brake 2500 gives 500 at the front and 2500 at the rear. MotorInput is
        // negative here, so the force on the body points backward.
        brakes(Brake * std::fabs(MotorInput) / 5.0f, Brake * std::fabs(MotorInput));
        if (AnyWheelGrounded() && MainRigidbody)
            MainRigidbody->AddForce(MainRigidbody->transform()->forward() * (MotorInput * Brake));
    }
}

void MotorcycleController::ProceedStamina() {
    if (Player* hero = player.get()) hero->stats.stamina.DoFixedUpdate();
}

void MotorcycleController::FixedUpdate() {
    VehicleController::FixedUpdate();
    if (!IsInitialized) return;
    Lean();
}

void MotorcycleController::Lean() {
    // Axis values up to 0.5 are ignored, so a light touch doesn't pitch the bike. An axis of 0.8
    // gives 1600 on the ground and 4000 in the air.
    if (std::fabs(leanInput) <= 0.5f || !MainRigidbody) return;
    const float k = AnyWheelGrounded() ? 2000.0f : 5000.0f;
    MainRigidbody->AddRelativeTorque(Vector3(k * leanInput, 0.0f, 0.0f));
}

void MotorcycleController::LateUpdate() {
    if (!IsInitialized || !AnyWheelGrounded()) return;
    Transform* body = MainRigidbody ? MainRigidbody->transform() : nullptr;
    // A bike lying flat on its side or upside down is left alone; writing its roll would stand it
    // up again.
    if (!body || Vector3::Dot(body->up(), Vector3::up) <= 0.0f) return;
    const float top = TopSpeed();
    float target = -leanAngle * steerInput;
    // At low speed the lean shrinks with the speed: full steering with leanAngle 35 asks for -35
    // degrees, but at 20 out of a top speed of 100 only for -7.
    if (speed <= speedToNextGear) target = top > 0.0f ? speed * target / top : 0.0f;
    const Vector3 e = body->eulerAngles();
    // LerpAngle takes the short way round, from 350 to 10 through 0. Pitch and heading are written
    // back unchanged.
    body->set_rotation(Quaternion::Euler(e.x, e.y, Mathf::LerpAngle(e.z, target, LeanRate * Time::deltaTime)));
}

// ---- falling off ----

void MotorcycleController::DropFromSpeed(float relativeSpeed) {
    // The collider test keeps a bike with no bound wheels, as after DeInit, from counting as
    // airborne.
    if (std::fabs(relativeSpeed) >= DropSpeed || (!AnyWheelGrounded() && (FrontWheelCollider || RearWheelCollider)))
        DropFrom();
}

void MotorcycleController::DropFrom() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->IsPossibleGetOut() || !isActiveAndEnabled() || dropping_) return;
    StartCoroutine(DropRoutine());
}

Routine MotorcycleController::DropRoutine() {
    // Leaving before dropping_ is raised matters, because a flag left set would block later drops
    // in DropFrom.
    if (!IsInitialized) co_return;
    dropping_ = true;
    Rigidbody* body = MainRigidbody.get();
    // Read before the rider is taken off, so that each ragdoll part can fly on with the bike's
    // velocity. Clearing the constraints then lets the bike fall over.
    const Vector3 velocity = body ? body->velocity() : Vector3::zero;
    if (body) body->set_constraints(RigidbodyConstraints::None);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (Player* hero = player.get(); hero && interactions) {
        hero->transform()->set_position(hero->transform()->position() + Vector3::up);
        hero->transform()->SetParent(nullptr, true);
        interactions->ResetCharacterHipsPlace();
        GameObject* ragdoll = nullptr;
        hero->ReplaceOnRagdoll(true, ragdoll);
        if (ragdoll)
            for (Rigidbody* part : ragdoll->GetComponentsInChildren<Rigidbody>()) part->set_velocity(velocity);
        Debug::Log("The rider is thrown off the motorcycle");
        interactions->GetOutFromVehicle(true);
    }
    co_await WaitForSeconds(DropFromTimeOut);
    dropping_ = false;
}

} // namespace game
