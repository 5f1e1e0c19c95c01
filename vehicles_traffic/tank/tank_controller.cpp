/*
 * Turns the player's two axes into wheel torque, brake, sound, smoke and moving track parts for
 * one tank. Init copies the wheel, gear and track lists from the tank and resets the state. After
 * that the physics step drives and the frame update poses the wheels and scrolls the tracks, both
 * only while IsInitialized is set. The two sides meet in the rotation values: the frame update
 * adds to them, the gears and track textures read them. DeInit clears the flag, hands the effects
 * back to the pool and leaves the wheels braked until the next Init.
 */
#include "vehicles_traffic/tank/tank_controller.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "camera_input/controls/controls.h"
#include "core/pool/pool_manager.h"
#include "core/sound/sound_manager.h"
#include "progression/stats/stats_manager.h"
#include "vehicles_traffic/vehicles/drivable_tank.h"

namespace game {

namespace {

// Has to run before std::clamp, which lets a NaN through because every comparison with it is
// false.
float FiniteOr0(float value) { return std::isfinite(value) ? value : 0.0f; }

// The first wheel speaks for its whole side. With no first wheel the result is 0, which still
// allows reversing but never counts as rolling backwards.
float FirstRpm(const std::vector<Ref<WheelCollider>>& wheels) {
    return !wheels.empty() && wheels[0] ? wheels[0]->rpm() : 0.0f;
}

// Gives null without a prefab, a parent or a pooled copy. Local position and rotation are set
// after parenting, since a pooled copy can still carry those of its last use.
ParticleSystem* TakeEffect(GameObject* prefab, Transform* parent, const Vector3& localPosition) {
    if (!prefab || !parent) return nullptr;
    GameObject* copy = PoolManager::Instance().GetFromPool(prefab);
    if (!copy) return nullptr;
    copy->transform()->SetParent(parent, false);
    copy->transform()->set_localPosition(localPosition);
    copy->transform()->set_localRotation(Quaternion::identity);
    ParticleSystem* effect = copy->GetComponent<ParticleSystem>();
    if (effect) effect->Play();
    return effect;
}

// The reference is emptied first, so a second call on it does nothing. A copy the pool does not
// take back is destroyed.
void GiveEffect(Ref<ParticleSystem>& effect) {
    ParticleSystem* held = effect.get();
    effect = nullptr;
    if (!held) return;
    held->Stop();
    if (!PoolManager::Instance().ReturnToPool(held->gameObject())) Object::Destroy(held->gameObject());
}

// Switches only the emission, so particles already in the air live out their time.
void Emit(ParticleSystem* effect, bool on) {
    if (!effect) return;
    effect->emission.enabled = on;
}

} // namespace

// ---- attach and detach ----

void TankController::Init(game::DrivableVehicle* drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    SoundManager& sounds = SoundManager::instance();
    currentVolume = sounds.GetSoundValue();
    // A non-zero token means already subscribed, so repeated Init calls keep a single
    // subscription.
    if (!soundToken_) soundToken_ = sounds.SoundChanged.Subscribe(this, &TankController::OnSoundChanged);
    if (EngineRunningAudioSource) {
        EngineRunningAudioSource->set_clip(EngineRunningAudioClip);
        EngineRunningAudioSource->loop = true;
        // Starts silent; AudioSetup then raises the volume step by step.
        EngineRunningAudioSource->set_volume(0.0f);
        EngineRunningAudioSource->Play();
    }
    if (auto* tank = dynamic_cast<DrivableTank*>(drivableVehicle)) {
        WheelTransformLeft = tank->WheelTransformLeft;
        WheelTransformsRight = tank->WheelTransformsRight;
        WheelCollidersLeft = tank->WheelCollidersLeft;
        WheelCollidersRight = tank->WheelCollidersRight;
        UselessGearTransformsLeft = tank->UselessGearTransformsLeft;
        UselessGearTransformsRight = tank->UselessGearTransformsRight;
        TrackBoneTransformsLeft = tank->TrackBoneTransformsLeft;
        TrackBoneTransformsRight = tank->TrackBoneTransformsRight;
        TrackObjectLeft = tank->TrackObjectLeft;
        TrackObjectRight = tank->TrackObjectRight;
        ExhaustGasPoint = tank->ExhaustGasPoint;
        // The top speed grows with the hero's driving-speed stat, as the car's does.
        const float stat = StatsManager::Instance() ? StatsManager::Instance()->GetPlayerStat(StatsList::DrivingMaxSpeed) : 0.0f;
        // Worked out from the tank's own value and not from the current MaxSpeed, so repeated Init
        // calls do not add up. A tank speed of 80 with a stat of 0.1 gives 88.
        MaxSpeed = tank->MaxSpeed * (1.0f + stat);
    }
    allWheelColliders.clear();
    for (const auto* side : {&WheelCollidersLeft, &WheelCollidersRight})
        for (const Ref<WheelCollider>& wheel : *side)
            if (wheel) {
                // Releases the strong brake that DeInit leaves on the wheels.
                wheel->brakeTorque = 0.0f;
                allWheelColliders.push_back(wheel);
            }
    rotationValueLeft.assign(WheelCollidersLeft.size(), 0.0f);
    rotationValueRight.assign(WheelCollidersRight.size(), 0.0f);
    if (EngineTorqueCurve.length() == 0 && !curveWarned_) {
        curveWarned_ = true;
        Debug::LogWarning("TankController: the torque curve has no keys; the tracks take the full torque");
    }
    // Needs allWheelColliders filled, because it makes one dust effect for each entry.
    SmokeInit();
    if (Rigidbody* body = MainRigidbody.get()) body->maxAngularVelocity = MaxAngularVelocity;
    // Engine and Braking run before Inputs in a physics step, so the first step after Init works
    // with these zeros and not with the last driver's inputs.
    motorInput = steerInput = acceleration = lastVelocity = 0.0f;
    reversing = false;
    IsInitialized = true;
}

// Only stores the value; AudioSetup blends towards it in its next steps.
void TankController::OnSoundChanged(float value) { currentVolume = value; }

void TankController::OnDestroy() {
    // The subscription holds a pointer to this object, so it has to end before the object does.
    if (soundToken_) SoundManager::instance().SoundChanged.Unsubscribe(soundToken_);
    soundToken_ = 0;
}

void TankController::DeInit(std::function<void()> callbackAfterDeInit) {
    // Cleared before anything else, so that a later physics step cannot let Braking overwrite the
    // parking brake set below.
    IsInitialized = false;
    VehicleController::DeInit(std::move(callbackAfterDeInit));
    if (EngineRunningAudioSource) EngineRunningAudioSource->Stop();
    SmokeDeinit();
    for (const Ref<WheelCollider>& wheel : allWheelColliders)
        if (wheel) {
            wheel->motorTorque = 0.0f;
            // With the default BrakeTorque of 250 this is 2500, ten times the hardest brake used
            // while driving.
            wheel->brakeTorque = BrakeTorque * DeInitBrakeMultipler;
        }
}

void TankController::DisableEngine() {
    // The flag is tested before the base class call, so the effects and the sound are given up
    // only when the engine was still on.
    if (engineEnabled) {
        SmokeDeinit();
        if (EngineRunningAudioSource) EngineRunningAudioSource->Stop();
    }
    VehicleController::DisableEngine();
}

void TankController::Drowning() {
    VehicleController::Drowning();
    for (const Ref<WheelCollider>& wheel : allWheelColliders)
        if (wheel) wheel->brakeTorque = BrakeTorque;
}

// ---- driving ----

void TankController::FixedUpdate() {
    VehicleController::FixedUpdate();
    if (!IsInitialized || !engineEnabled) return;
    // Inputs comes after Engine and Braking, so torque and brake use the throttle, steering, speed
    // and reversing flag of the previous step. Sound and smoke use the new ones.
    AnimateGears();
    Engine();
    Braking();
    Inputs();
    AudioSetup();
    SmokeRate();
}

void TankController::Inputs() {
    motorInput = std::clamp(FiniteOr0(Controls::GetAxis(ThrottleAxeName)), -1.0f, 1.0f);
    steerInput = std::clamp(FiniteOr0(Controls::GetAxis(SteerAxeName)), -1.0f, 1.0f);
    // Pulling back while the left track still turns at 50 rpm or more is not reversing yet; above
    // 50 rpm Braking slows the tank first.
    reversing = motorInput < 0.0f && FirstRpm(WheelCollidersLeft) < SpeedToReversing;
    // Steering changes sign only when both tracks roll backwards faster than 10 rpm. A turn on the
    // spot, with one track going forward, keeps its sign.
    if (FirstRpm(WheelCollidersLeft) < MoveDownRpm && FirstRpm(WheelCollidersRight) < MoveDownRpm) steerInput = -steerInput;
    Rigidbody* body = MainRigidbody.get();
    if (!body) return;
    // Scaled speed, not units per second: 10 units per second read as 30. MaxSpeed, the torque
    // curve and the brake and smoke limits are all compared with this scaled value.
    speed = body->velocity().magnitude() * ToShowSpeedMultipler;
    // Only the part of the velocity along the hull's nose counts here, so sideways sliding does
    // not show up as acceleration.
    const float forward = body->transform()->InverseTransformDirection(body->velocity()).z;
    const float dt = Time::deltaTime > 0.0f ? Time::deltaTime : Time::fixedDeltaTime;
    acceleration = (forward - lastVelocity) / dt;
    lastVelocity = forward;
    // Drag grows with forward acceleration and is 0 when slowing down. Going from 2.0 to 2.1 in
    // 0.02 seconds is an acceleration of 5, which gives a drag of 0.5.
    body->drag = std::clamp(acceleration / AccelerationReducer, 0.0f, 1.0f);
    float rpm = 0.0f;
    for (const Ref<WheelCollider>& wheel : allWheelColliders)
        if (wheel) rpm += std::fabs(wheel->rpm());
    rpm = allWheelColliders.empty() ? 0.0f : rpm / static_cast<float>(allWheelColliders.size());
    // An average of 100 wheel rpm gives 100 * 6 * 5 + 1000 = 4000 with the default limits. Wheel
    // speeds were made absolute, so tracks turning against each other do not cancel out.
    engineRPM = Mathf::Clamp(rpm * RpmMultipler * EngineRpmMultipler + MinEngineRPM, MinEngineRPM, MaxEngineRPM);
}

// One wheel on the ground is enough to allow the turning torque in Engine.
bool TankController::TracksGrounded() const {
    for (const Ref<WheelCollider>& wheel : allWheelColliders)
        if (wheel && wheel->isGrounded()) return true;
    return false;
}

float TankController::CurveFactor(float atSpeed) const {
    // An empty curve means full torque at every speed, as the warning in Init says.
    if (EngineTorqueCurve.length() == 0) return 1.0f;
    const float factor = EngineTorqueCurve.Evaluate(atSpeed);
    return std::isfinite(factor) ? factor : 0.0f;
}

float TankController::TrackTorque(const WheelCollider& wheel, float f) const {
    // In reverse both tracks get the same negative torque, without the curve and the ground and
    // rpm checks below. Steering then comes only from the turning torque in Engine.
    if (reversing) return speed < ReverseTorqueMaxSpeed ? EngineTorque * motorInput : 0.0f;
    if (!wheel.isGrounded() || std::fabs(wheel.rpm()) >= MaxWheelRpm) return 0.0f;
    // Throttle 0.5 with full right steering gives the left track 1.5, cut to 1, and the right
    // track -0.5. With no throttle the tracks pull against each other and the tank turns on the
    // spot.
    const float drive = std::clamp(std::clamp(motorInput, 0.0f, 1.0f) + std::clamp(f * steerInput, -1.0f, 1.0f), -1.0f, 1.0f);
    return EngineTorque * drive * CurveFactor(speed);
}

void TankController::ApplyingMotorTorque(const std::vector<Ref<WheelCollider>>& wheels, float f) {
    for (const Ref<WheelCollider>& wheel : wheels)
        if (wheel) wheel->motorTorque = TrackTorque(*wheel, f);
}

void TankController::Engine() {
    // Above the limit the wheels lose their drive in both directions, but the turning torque below
    // still applies.
    if (speed > MaxSpeed) {
        for (const Ref<WheelCollider>& wheel : allWheelColliders)
            if (wheel) wheel->motorTorque = 0.0f;
    } else {
        ApplyingMotorTorque(WheelCollidersLeft, 1.0f);
        ApplyingMotorTorque(WheelCollidersRight, -1.0f);
    }
    Rigidbody* body = MainRigidbody.get();
    if (!body || !TracksGrounded()) return;
    const Vector3 up = body->transform()->up();
    // The push stops once the hull turns at 1 radian per second about its up axis. Acceleration
    // mode leaves the body's mass out, so SteerTorque acts alike on light and heavy tanks.
    if (std::fabs(Vector3::Dot(body->angularVelocity(), up)) < 1.0f)
        body->AddRelativeTorque((reversing ? -Vector3::up : Vector3::up) * (steerInput * SteerTorque), ForceMode::Acceleration);
}

void TankController::Braking() {
    const float firstRpm = FirstRpm(WheelCollidersLeft);
    float brake = 0.0f;
    if (motorInput == 0.0f) {
        // The hold brake, 250 / 5 = 50 by default, waits until the tank is slow and not steering,
        // so it does not fight a turn on the spot.
        if (speed < SmoothBrakeSpeed && std::fabs(steerInput) < 0.1f) brake = BrakeTorque / SmoothBrakeTorqueReducer;
    } else if (motorInput < -0.1f && firstRpm > MinSpeedToHardBrake) {
        // The brake follows the axis: half back gives 125 of the default 250.
        brake = BrakeTorque * std::fabs(motorInput);
    }
    // Written every step, zero included, so a brake from the step before does not stay on.
    for (const Ref<WheelCollider>& wheel : allWheelColliders)
        if (wheel) wheel->brakeTorque = brake;
}

// ---- visuals ----

void TankController::Update() {
    if (!IsInitialized) return;
    WheelsAlign(WheelCollidersRight, WheelTransformsRight, TrackBoneTransformsRight, rotationValueRight);
    WheelsAlign(WheelCollidersLeft, WheelTransformLeft, TrackBoneTransformsLeft, rotationValueLeft);
    for (auto [track, rotation] : {std::pair{TrackObjectLeft.get(), &rotationValueLeft},
                                   std::pair{TrackObjectRight.get(), &rotationValueRight}}) {
        if (!track || rotation->empty()) continue;
        // The middle wheel's angle moves the whole track: 500 degrees give 500 / 1000 = 0.5 of the
        // texture at a scroll factor of 1. Both maps get the same offset so that they stay lined
        // up.
        const float middle = (*rotation)[rotation->size() / 2];
        const Vector2 offset(middle / OffsetReducer * TrackScrollSpeedMultipler, 0.0f);
        if (auto material = track->material()) {
            material->SetTextureOffset("_MainTex", offset);
            material->SetTextureOffset("_BumpMap", offset);
        }
    }
}

void TankController::WheelsAlign(const std::vector<Ref<WheelCollider>>& colliders, const std::vector<Ref<Transform>>& wheels,
                                 const std::vector<Ref<Transform>>& bones, std::vector<float>& rotation) {
    const std::size_t count = std::min(colliders.size(), wheels.size());
    if (rotation.size() < colliders.size()) rotation.resize(colliders.size(), 0.0f);
    const float s = DrivableVehicle ? DrivableVehicle->transform()->localScale().y : 1.0f;
    // Read before the loop adds this frame's turn. If the middle collider or its wheel is missing,
    // its value stays at 0 and the whole side, with its track texture, does not turn.
    const float middle = rotation.empty() ? 0.0f : rotation[rotation.size() / 2];
    const Quaternion spin = Quaternion::Euler(middle, 0.0f, 0.0f);   // every wheel of a side turns alike
    for (std::size_t i = 0; i < count; ++i) {
        WheelCollider* collider = colliders[i].get();
        Transform* wheel = wheels[i].get();
        if (!collider || !wheel) continue;
        Transform* t = collider->transform();
        const Vector3 centre = t->TransformPoint(collider->center);
        const Vector3 up = t->up();
        Transform* bone = i < bones.size() ? bones[i].get() : nullptr;
        RaycastHit hit;
        // The ray reaches as far as the tyre's lowest point at full suspension travel. The
        // collider's sizes are in local units, so they are multiplied by the vehicle's scale.
        if (Physics::Raycast(centre, -up, hit, (collider->suspensionDistance + collider->radius) * s)) {
            wheel->set_position(hit.point + up * collider->radius * s);
            if (bone) bone->set_position(hit.point + up * TrackOffset * s);
        } else {
            // Nothing in reach, so the wheel hangs at full travel. With travel 0.3, radius 0.5,
            // track offset 0.1 and scale 1, the wheel sits 0.3 below the centre and the bone 0.7.
            wheel->set_position(centre - up * collider->suspensionDistance * s);
            if (bone) bone->set_position(centre - up * (collider->suspensionDistance + collider->radius - TrackOffset) * s);
        }
        wheel->set_rotation(t->rotation() * spin);
        // Rpm times 6 is degrees per second, so 100 rpm over 0.02 seconds adds 12 degrees.
        rotation[i] += collider->rpm() * RpmMultipler * Time::deltaTime;
    }
}

void TankController::AnimateGears() {
    for (auto [gears, colliders, rotation] :
         {std::tuple{&UselessGearTransformsLeft, &WheelCollidersLeft, &rotationValueLeft},
          std::tuple{&UselessGearTransformsRight, &WheelCollidersRight, &rotationValueRight}}) {
        const float middle = rotation->empty() ? 0.0f : (*rotation)[rotation->size() / 2];
        // The gears of a side share their turn; it is worked out again only where a steer angle differs.
        float steer = 0.0f;
        Quaternion spin = Quaternion::Euler(middle, steer, 0.0f);
        for (std::size_t i = 0; i < gears->size() && i < colliders->size(); ++i) {
            Transform* gear = (*gears)[i].get();
            WheelCollider* collider = (*colliders)[i].get();
            if (!gear || !collider) continue;
            // Comparing bits instead of values means a NaN angle equals itself and does not force
            // a new rotation for each gear.
            if (std::bit_cast<std::uint32_t>(collider->steerAngle) != std::bit_cast<std::uint32_t>(steer)) {
                steer = collider->steerAngle;
                spin = Quaternion::Euler(middle, steer, 0.0f);
            }
            gear->set_rotation(collider->transform()->rotation() * spin);
        }
    }
}

void TankController::AudioSetup() {
    AudioSource* engine = EngineRunningAudioSource.get();
    if (!engine) return;
    const float dt = Time::deltaTime > 0.0f ? Time::deltaTime : Time::fixedDeltaTime;
    // The floor of 0.35 keeps an idling engine audible in pitch, and steering adds at most 0.5.
    const float share = std::clamp(std::clamp(motorInput, 0.0f, 1.0f) + std::clamp(std::fabs(steerInput), 0.0f, 0.5f), 0.35f, 0.85f);
    const float pitch = Mathf::Lerp(0.4f, 1.0f, (engineRPM - MinEngineRPM / 1.5f) / (MinEngineRPM + MaxEngineRPM) + share);
    // Closes a share of 2 * dt of the gap in each step, 4 percent at 0.02 seconds, so pitch and
    // volume glide instead of jumping.
    engine->set_pitch(Mathf::Lerp(engine->pitch(), pitch, 2.0f * dt));
    const float volume =
        std::clamp(std::clamp(std::fabs(motorInput), 0.0f, 1.0f) + std::clamp(std::fabs(steerInput), 0.0f, 1.0f), 0.35f, 0.85f) *
        currentVolume;
    engine->set_volume(Mathf::Lerp(engine->volume(), volume, 2.0f * dt));
}

void TankController::SmokeInit() {
    // Hands back the effects of an earlier Init first, so none are left behind when the references
    // are replaced.
    SmokeDeinit();
    Transform* exhaust = ExhaustGasPoint.get();
    initedNormalExhaustGas = TakeEffect(NormalExhaustGas.get(), exhaust, Vector3::zero);
    initedHeavyExhaustGas = TakeEffect(HeavyExhaustGas.get(), exhaust, Vector3::zero);
    // A null effect still takes its place in the list, which keeps the indexes equal to those of
    // allWheelColliders for SmokeRate.
    for (const Ref<WheelCollider>& wheel : allWheelColliders)
        if (wheel) wheelParticles.emplace_back(TakeEffect(WheelSlipPrefab.get(), wheel->transform(), -Vector3::up * wheel->radius));
}

void TankController::SmokeRate() {
    for (std::size_t i = 0; i < wheelParticles.size() && i < allWheelColliders.size(); ++i)
        if (allWheelColliders[i]) Emit(wheelParticles[i].get(), allWheelColliders[i]->isGrounded() && speed >= SmokeInitMinSpeed);
    // The two exhausts are independent: a slow tank under throttle shows both, a fast one coasting
    // without steering shows neither.
    Emit(initedNormalExhaustGas.get(), speed < NormalExhaustMaxSpeed);
    Emit(initedHeavyExhaustGas.get(), std::fabs(motorInput) > 0.1f || std::fabs(steerInput) > 0.1f);
}

void TankController::SmokeDeinit() {
    GiveEffect(initedNormalExhaustGas);
    GiveEffect(initedHeavyExhaustGas);
    for (Ref<ParticleSystem>& effect : wheelParticles) GiveEffect(effect);
    // With the list empty and the references null, calling this again, as DisableEngine followed
    // by DeInit does, has no effect.
    wheelParticles.clear();
}

} // namespace game
