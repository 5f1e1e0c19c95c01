/*
 * Turns rider input into wheel torques, steering and brakes, and throws the rider off after a hard
 * hit. Init finds the wheels and opens the IsInitialized gate; Update then runs a fixed chain in
 * which MotorInput is read, possibly zeroed by low stamina, and used by the lean, drive and brake
 * steps. While crashed is set the pedals and steering read as 0: a fall sets it, and
 * BikeAnimatorController sets it at the start of a ride and clears it once the rider is seated.
 */
#include "vehicles_traffic/bicycle/bike_controller.h"

#include <algorithm>
#include <cmath>

#include "camera_input/controls/controls.h"
#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "core/utils/invariant_text.h"
#include "progression/stats/stats_manager.h"
#include "vehicles_traffic/bicycle/bike_animator_controller.h"
#include "vehicles_traffic/vehicles/drivable_bike.h"
#include "vehicles_traffic/wheels/steering_wheels.h"

namespace game {

namespace {
// std::clamp lets NaN through, and one such value would spread into the wheel and body physics.
float FiniteOr0(float value) { return std::isfinite(value) ? value : 0.0f; }
} // namespace

// ---- attach and detach ----

void BikeController::Init(game::DrivableVehicle* drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    mainDrivableVehicle = drivableVehicle;
    player = drivableVehicle ? drivableVehicle->driver.get() : nullptr;
    if (Rigidbody* body = MainRigidbody.get()) {
        // Added to the constraints already there, so the physics cannot roll the bike over;
        // DropRoutine and DeInit lift it.
        body->set_constraints(body->constraints() | RigidbodyConstraints::FreezeRotationZ);
        body->set_mass(BikeMass);
        body->maxAngularVelocity = 2.0f;
    }
    FrontWheelCollider = RearWheelCollider = nullptr;
    if (Rigidbody* body = MainRigidbody.get()) {
        auto* steering = body->GetComponentInChildren<SteeringWheels>(true);
        // The first steering wheel is the front and any other wheel found is the rear; without
        // steering wheels front stays null and the last wheel found becomes the rear.
        WheelCollider* front = steering && !steering->Wheels.empty() ? steering->Wheels[0].get() : nullptr;
        for (WheelCollider* wheel : body->GetComponentsInChildren<WheelCollider>()) {
            if (wheel == front)
                FrontWheelCollider = wheel;
            else
                RearWheelCollider = wheel;
        }
    }
    // DeInit leaves the full brake on the wheels, so it must be released for the new ride.
    for (WheelCollider* wheel : {FrontWheelCollider.get(), RearWheelCollider.get()})
        if (wheel) wheel->brakeTorque = 0.0f;
    auto* bike = dynamic_cast<DrivableBike*>(drivableVehicle);
    if (auto* animation = GetComponent<BikeAnimatorController>())
        animation->Init(bike ? bike->animator.get() : nullptr);
    // The top speed grows with the hero's driving-speed stat, as the car's does.
    const float stat = StatsManager::Instance() ? StatsManager::Instance()->GetPlayerStat(StatsList::DrivingMaxSpeed) : 0.0f;
    // A stat of 0.2 turns a top speed of 30 into 36.
    maxSpeed = drivableVehicle ? drivableVehicle->MaxSpeed * (1.0f + stat) : 0.0f;
    MotorInput = steerInput = leanInput = 0.0f;
    reversing = dropping_ = outOfBreath_ = false;
    pedalling_ = false;
    IsInitialized = true;
}

void BikeController::DeInit(std::function<void()> callbackAfterDeInit) {
    if (Rigidbody* body = MainRigidbody.get()) {
        body->set_constraints(RigidbodyConstraints::None);
        body->set_centerOfMass(primordialCenterOfMass);
    }
    if (game::DrivableVehicle* vehicle = DrivableVehicle.get()) vehicle->CalculateInertiaTensor();
    MotorInput = 0.0f;
    if (RearWheelCollider) RearWheelCollider->motorTorque = 0.0f;
    for (WheelCollider* wheel : {FrontWheelCollider.get(), RearWheelCollider.get()})
        if (wheel) wheel->brakeTorque = Brake;
    FrontWheelCollider = RearWheelCollider = nullptr;
    if (auto* animation = GetComponent<BikeAnimatorController>()) animation->DeInit();
    IsInitialized = false;
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

// ---- pedalling ----

CharacterStat* BikeController::Stamina() const {
    Player* hero = player.get();
    return hero ? &hero->stats.stamina : nullptr;
}

bool BikeController::AnyWheelGrounded() const {
    return (FrontWheelCollider && FrontWheelCollider->isGrounded()) ||
           (RearWheelCollider && RearWheelCollider->isGrounded());
}

// Counts just the part of the velocity along the bike's forward axis, so rolling back is negative:
// 5 m/s forward gives 18, sliding sideways 0.
float BikeController::CalcSpeedKmh() const {
    const Rigidbody* body = MainRigidbody.get();
    return body ? Vector3::Dot(body->velocity(), body->transform()->forward()) * 3.6f : 0.0f;
}

void BikeController::Update() {
    if (!IsInitialized) return;
    Inputs();
    ProceedStamina();
    Lean();
    Drive();
    Braking();
}

void BikeController::Inputs() {
    leanInput = FiniteOr0(Controls::GetAxis(LeanAxisName));
    if (Controls::GetButtonDown(JumpAxisName)) Jump();
    if (crashed) {
        MotorInput = steerInput = 0.0f;
        reversing = false;
        return;
    }
    MotorInput = std::clamp(FiniteOr0(Controls::GetAxis(ThrottleAxeName)), -1.0f, 1.0f);
    steerInput = std::clamp(FiniteOr0(Controls::GetAxis(SteerAxeName)), -1.0f, 1.0f);
    const Rigidbody* body = MainRigidbody.get();
    const float localForward = body ? body->transform()->InverseTransformDirection(body->velocity()).z : 0.0f;
    reversing = MotorInput < 0.0f && localForward < 0.0f;
}

void BikeController::ProceedStamina() {
    CharacterStat* stamina = Stamina();
    if (!stamina) return;
    if (MotorInput > 0.0f)
        stamina->SetAmount(-Time::deltaTime);
    else
        stamina->DoFixedUpdate();
    // Runs after this frame's cost and before Drive reads MotorInput. outOfBreath_ just keeps the
    // message to one per spell; the input is zeroed on each low frame.
    if (stamina->Current <= LowStamina && MotorInput > 0.0f) {
        MotorInput = 0.0f;
        if (!outOfBreath_) Debug::Log("The rider is out of breath: the pedals rest until his stamina is back");
        outOfBreath_ = true;
    } else if (stamina->Current > LowStamina) {
        outOfBreath_ = false;
    }
    // Each stretch of pedalling of a second or more says what it cost.
    if (MotorInput > 0.0f && !pedalling_) {
        pedalling_ = true;
        pedalStartTime_ = Time::time;
        pedalStartStamina_ = stamina->Current;
    } else if (MotorInput <= 0.0f && pedalling_) {
        pedalling_ = false;
        const float seconds = Time::time - pedalStartTime_;
        if (seconds >= 1.0f)
            Debug::Log("The rider stops pedalling after " + InvariantText(std::round(seconds * 10.0f) / 10.0f) +
                       " s: stamina " + InvariantText(std::round(pedalStartStamina_ * 10.0f) / 10.0f) + " -> " +
                       InvariantText(std::round(stamina->Current * 10.0f) / 10.0f));
    }
}

void BikeController::Jump() {
    WheelHit hit;
    if (!RearWheelCollider || !RearWheelCollider->GetGroundHit(hit) || !MainRigidbody) return;
    if (CharacterStat* stamina = Stamina()) stamina->SetAmount(-StaminaPerJump);
    MainRigidbody->AddForce(Vector3::up * jumpForce);
}

void BikeController::Lean() {
    // Leaning works only while pedalling and past a dead zone of 0.3; an axis value of 0.5 gives a
    // torque of 2500 about the bike's side axis.
    if (std::fabs(leanInput) > 0.3f && MotorInput > 0.0f && MainRigidbody)
        MainRigidbody->AddRelativeTorque(Vector3(leanInput * 5000.0f, 0.0f, 0.0f));
}

void BikeController::Drive() {
    Speed = CalcSpeedKmh();
    if (FrontWheelCollider) FrontWheelCollider->steerAngle = SteerAngle * steerInput;
    WheelCollider* rear = RearWheelCollider.get();
    if (!rear) return;
    // Above the top speed the pedals just stop pushing and the bike coasts. Reversing gets a fifth
    // of the torque, and none from 10 km/h up: a MotorInput of -1 gives -EngineTorque / 5.
    if (Speed > maxSpeed)
        rear->motorTorque = 0.0f;
    else if (!reversing)
        rear->motorTorque = EngineTorque * std::clamp(MotorInput, 0.0f, 1.0f);
    else
        rear->motorTorque = std::fabs(Speed) < 10.0f ? EngineTorque * MotorInput / 5.0f : 0.0f;
    // The pedals only turn the wheel: a bike that fell asleep standing would never feel them.
    if (rear->motorTorque != 0.0f && MainRigidbody && MainRigidbody->IsSleeping()) MainRigidbody->WakeUp();
}

void BikeController::Braking() {
    WheelCollider* front = FrontWheelCollider.get();
    WheelCollider* rear = RearWheelCollider.get();
    auto brakes = [&](float f, float r) {
        if (front) front->brakeTorque = f;
        if (rear) rear->brakeTorque = r;
    };
    brakingNow = false;
    // No input leaves a light drag of Brake / 25. Pulling back at -0.5 while not reversing brakes
    // the rear with Brake * 0.5 and the front with a fifth of that. Pedalling or reversing must
    // write 0, as wheel colliders keep their last brake torque.
    if (std::fabs(MotorInput) <= 0.05f) {
        brakes(Brake / 25.0f, Brake / 25.0f);
    } else if (MotorInput < 0.0f && !reversing) {
        brakingNow = true;
        brakes(Brake * std::fabs(MotorInput) / 5.0f, Brake * std::fabs(MotorInput));
    } else {
        brakes(0.0f, 0.0f);
    }
}

void BikeController::LateUpdate() {
    if (!IsInitialized || !AnyWheelGrounded() || !MainRigidbody) return;
    Transform* body = MainRigidbody->transform();
    const Vector3 e = body->eulerAngles();
    // Keeps pitch and heading and takes out the roll; with both wheels in the air the rotation is
    // left to the physics.
    body->set_rotation(Quaternion::Euler(e.x, e.y, 0.0f));
}

// ---- falling off ----

void BikeController::DropFromSpeed(float relativeSpeed) {
    // Having no wheel on the ground is enough at any speed; the wheel test keeps a bike whose
    // wheels are not assigned from counting as airborne.
    if (std::fabs(relativeSpeed) >= DropSpeed || (!AnyWheelGrounded() && (FrontWheelCollider || RearWheelCollider)))
        DropFrom();
}

void BikeController::DropFrom() {
    if (dropping_ || !isActiveAndEnabled()) return;
    StartCoroutine(DropRoutine());
}

Routine BikeController::DropRoutine() {
    dropping_ = true;
    crashed = true;
    co_await WaitForSeconds(DropFromTimeOut);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    Player* hero = player.get();
    // Checked after the wait, because the rider may have got off meanwhile and DeInit cleared
    // IsInitialized.
    if (IsInitialized && interactions && hero) {
        Transform* t = hero->transform();
        t->set_localPosition(Vector3::up * 2.0f);
        // An up.y below 0.4 is a tilt of more than about 66 degrees; a lift along the bike's own
        // axis then points mostly sideways, so 2 more units are added straight up.
        if (DrivableVehicle && DrivableVehicle->transform()->up().y < 0.4f) t->set_position(t->position() + Vector3::up * 2.0f);
        t->SetParent(nullptr, true);
        interactions->SwitchSkeletons(false, false);
        hero->ResetRotation();
        GameObject* ragdoll = nullptr;
        hero->ReplaceOnRagdoll(true, ragdoll);
        if (Rigidbody* body = MainRigidbody.get()) body->set_constraints(RigidbodyConstraints::None);
        if (ragdoll) {
            const Vector3 e = ragdoll->transform()->eulerAngles();
            ragdoll->transform()->set_rotation(Quaternion::Euler(e.x, e.y, 0.0f));
        }
        Debug::Log("The rider is thrown off the bicycle");
        interactions->GetOutFromVehicle(true);
    }
    // Cleared even if the fall was skipped, or later hits would be ignored; crashed stays set.
    dropping_ = false;
}

} // namespace game
