/*
 * Runs a walking machine from the driver's side, from attach to detach. Init binds the machine,
 * the input table and the animation controller and has the machine stand up. Each fixed step then
 * runs the base step, the sounds and the reading of inputs, in that order, so the sounds follow
 * the inputs of the step before. DeInit sends neutral inputs, sits the machine down and only then
 * detaches through the base. The big foot adds turning sounds; the spider adds the lean of its
 * body and the aim of its rotated part.
 */
#include "vehicles_traffic/mech/mech_controller.h"

#include <algorithm>
#include <cmath>

#include "camera_input/controls/controls.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "core/sound/sound_manager.h"
#include "vehicles_traffic/mech/drivable_mech.h"
#include "vehicles_traffic/mech/mech_animation_controller.h"

namespace game {

// ---------------------------------------------------------------- attach and detach

void MechController::Init(game::DrivableVehicle* drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    // Any vehicle that is not a DrivableMech gives null here, which the spider's steps check
    // before using it.
    drivableMech = dynamic_cast<DrivableMech*>(drivableVehicle);
    inputManager = InputManager::Instance();
    animationController = GetComponentInParent<MechAnimationController>();
    // Starts from neutral, so the first Footsteps call, which runs before Inputs, does not react
    // to the previous ride.
    inputs = MechInputs();
    MechAnimationController* animation = animationController.get();
    if (!animation) {
        Debug::LogError(gameObject()->name + ": a walking machine without its animation controller");
        return;
    }
    animation->set_enabled(true);
    animation->StandUp();
    if (StadUp) SoundManager::PlaySoundAtPosition(StadUp, transform()->position(), SoundManager::SoundType::GameSound);
}

void MechController::DeInit(std::function<void()> callbackAfterDeInit) {
    if (Rigidbody* body = MainRigidbody.get()) body->ResetInertiaTensor();
    inputs.move = Vector2::zero;
    inputs.fire = inputs.right90 = inputs.left90 = inputs.rotate180 = false;
    if (MechAnimationController* animation = animationController.get()) {
        // Neutral values go in before Down; otherwise the animator would keep the last walk, turn
        // and shoot values while the machine sits down.
        animation->Move(inputs);
        animation->Down();
    }
    if (SitDown) SoundManager::PlaySoundAtPosition(SitDown, transform()->position(), SoundManager::SoundType::GameSound);
    EffectForEnableOrDisable(false);
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

// ---------------------------------------------------------------- each step

void MechController::FixedUpdate() {
    if (!IsInitialized) return;
    // The base step puts the hero out of a machine deep in water.
    VehicleController::FixedUpdate();
    // Checked again because the base step may have detached the driver, and a detached machine
    // must not take new inputs after DeInit has cleared them.
    if (!IsInitialized) return;
    Footsteps();
    Inputs();
}

// Either axis is enough, and the comparison is strict: a stick at exactly 0.2 still counts as
// idle.
bool MechController::Moving() const { return std::abs(inputs.move.x) > MoveThreshold || std::abs(inputs.move.y) > MoveThreshold; }

void MechController::Footsteps() {
    AudioSource* source = EngineAudioSource.get();
    if (!source) return;
    const bool moving = Moving();
    const std::shared_ptr<AudioClip>& wanted = moving ? FootStepsClip : IdleClip;
    // The clip is started only when it changes; calling Play on every step would keep restarting
    // it. With no wanted clip the current one goes on, and only its pitch changes.
    if (wanted && source->clip() != wanted) {
        source->set_clip(wanted);
        source->loop = true;
        source->Play();
    }
    if (moving) {
        const float size = std::clamp(std::max(std::abs(inputs.move.x), std::abs(inputs.move.y)), 0.0f, 1.0f);
        // With the default pitches a stick at 0.5 gives 0.4 + 0.5 * 0.8 = 0.8, and a full stick
        // gives 1.2.
        source->set_pitch(NormalizeValue(size, minMovePitch, maxMovePitch, 0.0f, 1.0f));
    } else {
        source->set_pitch(IdlePitch);
    }
}

void MechController::Inputs() {
    Vector2 move = Vector2::zero;
    if (InputManager* table = inputManager.get()) {
        try {
            move = table->GetInput<Vector2>(InputType::Move, Vector2::zero);
        } catch (const Failure& failure) {
            // A failed read leaves move at zero, so the machine halts instead of walking on with
            // the last stick value.
            Debug::LogWarning(failure.what());
        }
    }
    // One bad axis discards both, so motorInput and steerInput stay finite too.
    if (!std::isfinite(move.x) || !std::isfinite(move.y)) move = Vector2::zero;
    inputs.move = move;
    motorInput = move.y;
    steerInput = move.x;
    inputs.fire = Controls::GetButton(LaserShootStateName);
    inputs.right90 = Controls::GetButton("TurnRight");
    inputs.left90 = Controls::GetButton("TurnLeft");
    if (MechAnimationController* animation = animationController.get()) animation->Move(inputs);
}

void MechController::EffectForEnableOrDisable(bool enable) {
    AudioSource* source = EngineAudioSource.get();
    if (!source) return;
    if (enable) {
        // A source that is already playing is left alone, so its loop does not start over.
        if (source->clip() && !source->isPlaying()) source->Play();
    } else {
        source->Stop();
    }
}

float MechController::NormalizeValue(float value, float minNewRange, float maxNewRange, float minOldRange,
                                     float maxOldRange) {
    const float span = maxOldRange - minOldRange;
    // An empty old range would divide by zero. Values outside the range are extrapolated, not
    // clamped, so Footsteps clamps the size before calling.
    if (span == 0.0f) return minNewRange;
    return minNewRange + (value - minOldRange) * (maxNewRange - minNewRange) / span;
}

// ---------------------------------------------------------------- the big foot

void MechBigfootController::Footsteps() {
    MechController::Footsteps();
    AudioSource* source = EngineAudioSource.get();
    const bool side = inputs.right90 || inputs.left90;
    // The name resolves to this class's own -0.8, not to the animation controller's -0.9.
    const bool back = inputs.move.y < turnBackInputValue;
    // Each turn sounds once, when it starts.
    if (source && side && !sideTurning_ && toSideRotation) source->PlayOneShot(toSideRotation);
    if (source && back && !backTurning_ && toBackRotation) source->PlayOneShot(toBackRotation);
    // Remembered even when no sound could play, so a button held down counts as one turn until it
    // is released.
    sideTurning_ = side;
    backTurning_ = back;
}

// ---------------------------------------------------------------- the spider

void MechSpiderController::Init(game::DrivableVehicle* drivableVehicle) {
    MechController::Init(drivableVehicle);
    if (Camera* camera = Camera::main()) cameraTransform = camera->transform();
    // Starting from the present rotation keeps Update from leaning the body before the first ray
    // has been cast.
    targetRotation = drivableVehicle ? drivableVehicle->transform()->rotation() : Quaternion::identity;
}

void MechSpiderController::FixedUpdate() {
    MechController::FixedUpdate();
    if (!IsInitialized || !drivableMech) return;
    Transform* body = drivableMech->transform();
    RaycastHit hit;
    // The machine's origin is at its feet, which rest a hair inside the ground's collider; a ray
    // starting in there would miss it and turn the machine to the identity. The ray starts a
    // little higher and reaches as far below the feet as before.
    const Vector3 start = body->position() + body->up() * RayStartLift;
    // The ray is 2.5 long and starts 0.5 above the feet, so it ends 2 below them. FromToRotation
    // gives the shortest tilt from the body's up to the surface normal; applied to the present
    // rotation, it leans the body without choosing a new heading.
    if (Physics::Raycast(start, -body->up(), hit, RayDistance + RayStartLift, GroundMask))
        targetRotation = Quaternion::FromToRotation(body->up(), hit.normal) * body->rotation();
    else
        targetRotation = Quaternion::identity;
}

void MechSpiderController::Update() {
    if (!IsInitialized || !drivableMech) return;
    Transform* body = drivableMech->transform();
    // The fraction is the frame time, so a frame of 0.02 s covers 2% of the remaining angle and
    // the lean slows as it nears the target.
    const Quaternion turned = Quaternion::Lerp(body->rotation(), targetRotation, Time::deltaTime);
    if (Rigidbody* rigid = drivableMech->MainRigidbody()) rigid->set_rotation(turned);
    else body->set_rotation(turned);
    // CameraOffset is negative, so the part looks at a point 100 units behind the camera, not at
    // what the camera sees.
    if (GameObject* part = drivableMech->rotatedPart.get(); part && cameraTransform)
        part->transform()->LookAt(cameraTransform->position() + cameraTransform->forward() * CameraOffset, Vector3::up);
}

} // namespace game
