/*
 * Drives a car while the hero sits in it: Init attaches the controller, FixedUpdate moves the body
 * each physics step, and DeInit detaches it. Init runs the base attach first, because the wheels,
 * top speed and gear span all come from what that attach stores. Each driven step then measures
 * the speed, decides whether the car is braking, picks the gear and the engine pitch, and finally
 * applies force and wheel torques. The later stages read the speed, isBraking and gearEffect left
 * by the earlier ones, so their order matters. Detaching may wait for a get-out animation before
 * the base class lets go of the vehicle.
 */
#include "vehicles_traffic/controllers/car_controller.h"

#include <algorithm>
#include <cmath>

#include "camera_input/controls/controls.h"
#include "character/vehicles/player_interactions_manager.h"
#include "core/pool/pool_manager.h"
#include "core/sound/point_sound_manager.h"
#include "combat/effects/sparks_hit_effect.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/car_details.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_sound.h"
#include "vehicles_traffic/wheels/steering_wheels.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] {
    CarController::terrainLayerNumber = -1;
    CarController::chatacterLayerNumber = -1;
    CarController::staticObjectLayerNumber = -1;
    CarController::smallDynamicLayerNumber = -1;
    CarController::complexStaticObjectLayerNumber = -1;
    CarController::bigDynamicLayerNumber = -1;
    CarController::defaultLayerNumber = -1;
});
} // namespace

// DeInit passes this same string to Invoke, so the name here and the name there have to change
// together.
METHODS(CarController, {"DeferredDeInit", &CarController::DeferredDeInit});

namespace {

void Resolve(int& number, const char* name) {
    // The numbers are shared by all cars, so only the first car to wake does the lookup. A name
    // that resolves to -1 is tried again by the next car.
    if (number == -1) number = LayerMask::NameToLayer(name);
}

// True when the hero sits in any vehicle at all. It does not say that the vehicle is this one, so
// FixedUpdate also checks IsInitialized.
bool PlayerSeated() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions && interactions->sitInVehicle;
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void CarController::Awake() {
    Resolve(terrainLayerNumber, "Terrain");
    Resolve(chatacterLayerNumber, "Character");
    Resolve(staticObjectLayerNumber, "SimpleStaticObject");
    Resolve(smallDynamicLayerNumber, "SmallDynamic");
    Resolve(complexStaticObjectLayerNumber, "ComplexStaticObject");
    Resolve(bigDynamicLayerNumber, "BigDynamic");
    Resolve(defaultLayerNumber, "Default");
}

// ---------------------------------------------------------------- attach and detach

void CarController::Init(game::DrivableVehicle* drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    if (!drivableVehicle) return;
    // The lists are rebuilt on each attach, since the same controller can be attached again after
    // DeInit.
    wheels.clear();
    steerWheels.clear();
    if (Rigidbody* body = MainRigidbody.get()) {
        for (WheelCollider* wheel : body->GetComponentsInChildren<WheelCollider>()) wheels.emplace_back(wheel);
        if (auto* steering = body->GetComponentInChildren<SteeringWheels>(true)) steerWheels = steering->Wheels;
    }
    // StopVehicle and Drowning leave the brakes on, so a car that is taken over again has to be
    // released here.
    for (const Ref<WheelCollider>& wheel : wheels)
        if (wheel) wheel->brakeTorque = 0.0f;

    // Relies on the base Init having already placed the interior. If there is none, or it is not a
    // car's, this is null and the sound setup below is skipped.
    carSpecific = dynamic_cast<CarSpecific*>(VehicleSpecific.get());
    vehicleStatus = drivableVehicle->GetVehicleStatus();
    if (CarSpecific* car = carSpecific.get()) {
        vehicleSound = drivableVehicle->SoundsPrefab;
        if (VehicleSound* sounds = vehicleSound.get()) {
            if (!car->EngineSounds.empty()) sounds->EngineSounds = car->EngineSounds;
            if (car->GearShiftSound) sounds->GearShiftSound = car->GearShiftSound;
        }
        if (car->BrakeSound && BrakeAudioSource) {
            BrakeAudioSource->set_clip(car->BrakeSound);
            BrakeAudioSource->loop = true;
        }
        if (EngineAudioSource) EngineAudioSource->set_pitch(StartPitch);
    }

    const float maxSpeed = CalcMaxSpeed(false);
    // The last gear keeps 30% of the top speed and the rest is split over five steps: at 180 km/h
    // that gives (180 - 54) / 5 = 25.2 km/h a gear. The pause between shifts is then 180 / (25.2 *
    // 6), about 1.19 s, and comes out the same for any positive top speed.
    speedToNextGear = (maxSpeed - lastGearOverallPercentage * maxSpeed) / (GearsCount - 1);
    // A car without a top speed has no gear span; it keeps the default pause between shifts.
    if (speedToNextGear > 0.0f) shiftGearTimeOut = maxSpeed / (speedToNextGear * GearsCount);
    currGear = 0;
    gearEffect = 1.0f;
    shiftGearTimer = 0.0f;
    averageSpeed = 0.0f;
    reducePitch = false;
    isBraking = false;
    player = drivableVehicle->driver;
    inited = true;
}

void CarController::Animate(game::DrivableVehicle* drivableVehicle) {
    CarSpecific* car = carSpecific.get();
    if (!car || !car->CarAnimator || !drivableVehicle || !drivableVehicle->AnimateGetInOut) return;
    car->CarAnimator->SetBool(CarSpecific::EnterInCar, true);
    car->CarAnimator->SetTrigger(CarSpecific::LeftOpen);
}

void CarController::DeInit(std::function<void()> callbackAfterDeInit) {
    // Has to come before the wheel lists are cleared, because StopVehicle brakes the wheels
    // through them.
    StopVehicle(false);
    if (EngineAudioSource) EngineAudioSource->Stop();
    IsInitialized = false;
    wheels.clear();
    steerWheels.clear();
    engineEnabled = true;
    CarSpecific* car = carSpecific.get();
    game::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (car && car->CarAnimator && vehicle && vehicle->AnimateGetInOut) {
        car->CarAnimator->SetBool(CarSpecific::EnterInCar, false);
        car->CarAnimator->SetTrigger(CarSpecific::LeftOpen);
        // The callback is parked until the animation ends. Until then the base class keeps its
        // vehicle and body references, while the cleared IsInitialized already stops steering and
        // driving.
        deInitAction = std::move(callbackAfterDeInit);
        Invoke("DeferredDeInit", car->GetOutAnimationTime);
    } else {
        VehicleController::DeInit(std::move(callbackAfterDeInit));
    }
    inited = false;
}

void CarController::DeferredDeInit() {
    // The callback is moved out and the member emptied before the base call, so a callback that
    // starts another detach finds no leftover action to run or overwrite.
    std::function<void()> action = std::move(deInitAction);
    deInitAction = nullptr;
    VehicleController::DeInit(std::move(action));
}

// With inMoment the body stops dead, otherwise it rolls out against the brakes. Brake torque set
// here lasts until Init or a driven FixedUpdate writes a new value.
void CarController::StopVehicle(bool inMoment) {
    if (inMoment && MainRigidbody) MainRigidbody->set_velocity(Vector3::zero);
    for (const Ref<WheelCollider>& wheel : wheels)
        if (wheel) wheel->brakeTorque = BrakeTorque;
    if (VehicleStatus* status = vehicleStatus.get())
        if (Collider* main = status->GetMainCollider()) main->set_sharedMaterial(standartFrictionMaterial.get());
}

// One wheel on the ground is enough to get out, whereas OnGround asks for all of them. With an
// empty wheel list this returns false and OnGround returns true.
bool CarController::EnabledToExit() {
    for (const Ref<WheelCollider>& wheel : wheels)
        if (wheel && wheel->isGrounded()) return true;
    return false;
}

void CarController::Drowning() {
    // During the get-out animation the vehicle is still attached and the base FixedUpdate can
    // still call this. DeInit has cleared inited by then, so the hero is not thrown out a second
    // time.
    if (!inited) return;
    VehicleController::Drowning();
    if (EngineAudioSource) EngineAudioSource->Stop();
    for (const Ref<WheelCollider>& wheel : wheels)
        if (wheel) wheel->brakeTorque = BrakeTorque;
}

// ---------------------------------------------------------------- driving

float CarController::CalcMaxSpeed(bool isReverse) const {
    const game::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (!vehicle) return 0.0f;
    // Reverse is capped at half the top speed before the player's multiplier: a MaxSpeed of 180
    // with a multiplier of 1.1 gives 198 forwards and 99 backwards.
    const float top = isReverse ? vehicle->MaxSpeed * 0.5f : vehicle->MaxSpeed;
    return top * vehicle->playerMaxSpeedStatMultiplyer;
}

float CarController::CalcSpeedKmh() const {
    const Rigidbody* body = MainRigidbody.get();
    if (!body) return 0.0f;
    // Only motion along the car's nose counts, so the result is negative in reverse and near zero
    // in a sideways slide. 10 m/s straight ahead gives 36.
    return Vector3::Dot(body->velocity(), body->transform()->forward()) * 3.6f;
}

bool CarController::OnGround() const {
    for (const Ref<WheelCollider>& wheel : wheels)
        if (!wheel || !wheel->isGrounded()) return false;
    return true;
}

void CarController::Update() {
    if (!IsInitialized) return;
    const float steer = Controls::GetAxis(SteerAxeName);
    for (const Ref<WheelCollider>& wheel : steerWheels)
        if (wheel) wheel->steerAngle = steer * SteerMaxAngle;
    // Runs down at twice real time and stops at about -1, so the initial 1 takes roughly a second.
    if (hitTimer > -1.0f) hitTimer -= 2.0f * Time::deltaTime;
}

void CarController::FixedUpdate() {
    // Goes first because it settles whether the engine runs and may put the hero out of a drowning
    // car. The checks below therefore have to look at the state after it.
    VehicleController::FixedUpdate();
    if (!IsInitialized || !PlayerSeated()) return;
    game::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (!vehicle) return;
    const float dt = Time::fixedDeltaTime;
    speed = CalcSpeedKmh();
    float throttle = Controls::GetAxis(ThrottleAxeName);
    const float steer = Controls::GetAxis(SteerAxeName);
    // Braking means the throttle opposes the motion. The cast drops the fraction, so below 1 km/h
    // either way the product is zero: at 0.8 km/h with throttle -1 the car starts to reverse
    // instead of braking.
    isBraking = throttle * static_cast<float>(static_cast<int>(speed)) < 0.0f;
    BrakeEffect();
    // Cleared only after isBraking is set, so a car with a dead engine can still brake.
    if (!engineEnabled) throttle = 0.0f;
    ShiftGears(throttle);
    ProceedEnginePitchSound(throttle);

    Rigidbody* body = MainRigidbody.get();
    if (!body) return;
    // Under the cap the car may pull either way. At or above it only a throttle against the motion
    // gets through, so an overspeeding car can still be slowed.
    if (std::fabs(speed) < CalcMaxSpeed(speed < 0.0f) || (throttle < 0.0f && speed > 0.0f) ||
        (throttle > 0.0f && speed < 0.0f)) {
        if (OnGround()) {
            body->AddRelativeForce(Vector3::forward * (throttle * 0.75f * PullForce * dt * gearEffect *
                                                       vehicle->Acceleration * vehicle->playerAccelerationStatMultiplyer));
        }
        // The torque is shared among the wheels: at full throttle and a 0.02 s step, four wheels
        // get 30000 * 0.02 / 4 = 150 each. The minimum of 1 guards the division when there are no
        // wheels.
        const float count = static_cast<float>(std::max<std::size_t>(wheels.size(), 1));
        for (const Ref<WheelCollider>& wheel : wheels) {
            if (!wheel) continue;
            if (isBraking) {
                wheel->motorTorque = 0.0f;
                wheel->brakeTorque = PullForce;
            } else {
                wheel->motorTorque = dt * throttle * EngineTorque / count;
                wheel->brakeTorque = 0.0f;
            }
        }
    }
    // The sign of the speed flips the turn in reverse, so the nose swings the way it does with
    // real steered wheels.
    body->AddRelativeTorque(Vector3::up * (Mathf::Sign(speed) * steer * RotateForce * dt));
    vehicle->ApplyStabilization(dt * StabilizationForce);
}

void CarController::ShiftGears(float throttle) {
    const float s = speedToNextGear;
    const float v = speed;
    shiftGearTimer -= Time::deltaTime;
    // This return also skips the recovery of gearEffect at the end, so after an upshift the pull
    // stays near half for the whole pause.
    if (shiftGearTimer > 0.0f || std::fabs(v) < 0.1f || std::fabs(throttle) < 0.2f) return;
    if (s <= 0.0f) return;   // no gear span without a top speed
    const float g = static_cast<float>(currGear);
    // Sets how fast the pull recovers, slower towards the top of a gear. With s = 20, gear 2 and
    // 30 km/h it is 1 - 0.5 * (0.33 + 0.5), about 0.58.
    float rate = 1.0f - 0.5f * (g / GearsCount + (v - (g - 1.0f) * s) / s);
    // Rolling backwards drops straight to gear 0 from any gear. Neither shift test below can then
    // pass in the same call.
    if (currGear != 0 && v <= 0.0f) {
        currGear = 0;
        shiftGearTimer = shiftGearTimeOut;
        rate = 1.0f;
    }
    // Up and down thresholds lie half a gear span apart so the box does not hunt. With s = 20,
    // gear 2 shifts up above 40 km/h, and gear 3 shifts down below 30.
    if (v > s && currGear <= GearsCount - 1 && v > s * static_cast<float>(currGear)) {
        ++currGear;
        gearEffect = 0.5f;
        shiftGearTimer = shiftGearTimeOut;
    } else if (currGear >= 2) {
        if (static_cast<float>(currGear - 1) * s > v + 0.5f * s) {
            --currGear;
            shiftGearTimer = shiftGearTimeOut;
        }
    }
    gearEffect = Mathf::Lerp(gearEffect, 1.0f, std::fabs(rate) * Time::deltaTime);
}

void CarController::ProceedEnginePitchSound(float throttle) {
    AudioSource* engine = EngineAudioSource.get();
    if (!MainRigidbody || !engine) return;
    const float dt = Time::deltaTime;
    averageSpeed = Mathf::Lerp(averageSpeed, speed, dt);
    const float o = carSpecific ? carSpecific->PitchOffset : 0.0f;
    const float s = speedToNextGear > 0.0f ? speedToNextGear : 1.0f;
    float low, high, target;
    // Low gears rise from the idle pitch with speed. Higher gears divide by the gear number, so an
    // upshift drops the note: at 45 km/h with s = 20 and no offset, gear 2 aims for 1.125 and gear
    // 3 for 0.75.
    if (currGear <= 1) {
        low = o + 0.4f;
        high = o + 1.5f;
        target = low + (std::fabs(averageSpeed) / s + o) * low;
    } else {
        low = o + 0.45f;
        high = o + 2.0f;
        target = averageSpeed / (static_cast<float>(currGear) * s) + o;
    }
    bool wasReducing = false;
    const bool held = std::fabs(throttle) >= 0.1f;
    if (!held) {
        reducePitch = true;
    } else {
        // Remembers that the pitch had been falling. When the throttle returns, the pitch glides
        // up to its target instead of jumping, and follows it directly once within 0.01.
        wasReducing = reducePitch;
        ProceedEngineSound(currGear);
    }
    const float pitch = engine->pitch();
    if (isBraking) {
        reducePitch = true;
        engine->set_pitch(Mathf::Lerp(pitch, low, 5.0f * dt));
    } else if (held && wasReducing) {
        const float next = Mathf::Clamp(Mathf::Lerp(pitch, target, 5.0f * dt), low, high);
        engine->set_pitch(next);
        if (std::fabs(next - target) <= 0.01f) reducePitch = false;
    } else if (reducePitch) {
        engine->set_pitch(Mathf::Lerp(pitch, low, 5.0f * dt));
    } else if (OnGround()) {
        engine->set_pitch(Mathf::Clamp(target, low, high));
    } else {
        // With a wheel off the ground the pitch drifts to half of the upper limit, whatever the
        // speed.
        engine->set_pitch(Mathf::Lerp(pitch, high * 0.5f, high * dt));
    }
}

void CarController::ProceedEngineSound(int id) {
    AudioSource* engine = EngineAudioSource.get();
    if (!engine) return;
    if (VehicleSound* sounds = vehicleSound.get(); sounds && !sounds->EngineSounds.empty()) {
        const int last = static_cast<int>(sounds->EngineSounds.size()) - 1;
        // Gears past the last clip reuse it: with three clips, gear 5 plays the one at index 2.
        const std::shared_ptr<AudioClip>& clip = sounds->EngineSounds[static_cast<std::size_t>(std::clamp(id, 0, last))];
        if (engine->clip() != clip) {
            if (sounds->GearShiftSound)
                if (PointSoundManager* points = PointSoundManager::Instance())
                    points->PlaySoundAtPoint(transform()->position(), sounds->GearShiftSound, 1.0f);
            engine->set_clip(clip);
        }
    }
    if (!engine->isPlaying()) engine->Play();
}

void CarController::BrakeEffect() {
    CarSpecific* car = carSpecific.get();
    if (!car || car->Taillights.empty()) return;
    if (AudioSource* brake = BrakeAudioSource.get()) {
        if (isBraking != brake->isPlaying()) {
            // The brake sound starts only above one gear span of speed. Once looping it goes on
            // below that, until braking ends or a wheel leaves the ground.
            if (isBraking && std::fabs(speed) > speedToNextGear)
                brake->Play();
            else
                brake->Stop();
        }
        if (!OnGround()) brake->Stop();
    }
    // The first taillight stands for all of them, so the lights are switched only when the braking
    // state changes.
    GameObject* first = car->Taillights[0].get();
    if (first && isBraking != first->activeSelf()) {
        for (const Ref<GameObject>& light : car->Taillights)
            if (light) light->SetActive(isBraking);
    }
}

// ---------------------------------------------------------------- contacts

void CarController::Particles(const Collision& collision) {
    if (collision.contactCount() == 0) return;
    const ContactPoint contact = collision.GetContact(0);
    const Vector3 n = contact.normal;
    const Vector3 v = collision.relativeVelocity;
    // The direction of the slide along the surface, from the impact velocity without its part
    // along the normal. A head-on hit leaves a zero vector and gives no sparks.
    const Vector3 t = Vector3::Cross(Vector3::Cross(n, v), n).normalized();
    // Needs over 3 units of sliding speed and an angle of less than about 45 degrees to the
    // surface. On flat ground a velocity of (4, -3, 0) passes with 4 and 0.8, while (4, -5, 0)
    // fails with about 0.62.
    if (std::fabs(Vector3::Dot(t, v)) > minScratchVelocity && Vector3::Dot(t, v.normalized()) > normalizedImpactAngle &&
        ScratchParticles) {
        PoolManager& pool = PoolManager::Instance();
        GameObject* effect =
            pool.GetFromPool(ScratchParticles.get(), contact.point, Quaternion::LookRotation(t + v));
        if (effect) pool.ReturnToPoolWithDelay(effect, ScratchLifetime);
    }
}

void CarController::OnHit(const Vector3& point) {
    if (PointSoundManager* points = PointSoundManager::Instance()) points->PlaySoundAtPoint(point, "Hit");
    if (SparksHitEffect* sparks = SparksHitEffect::Instance()) sparks->Emit(point);
}

} // namespace game
