#pragma once
#include <memory>

#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/mech/mech_inputs.h"

namespace game {

class DrivableMech;
class InputManager;
class MechAnimationController;

// Drives a walking machine while the hero sits in it: it stands the machine up on attach,
// reads the stick and the turn and fire buttons each fixed step and hands them to the
// machine's animation controller, plays the footsteps (their pitch rising with the stick) or
// the idle hum, and sits the machine down on detach.
class MechController : public VehicleController {
    COMPONENT(MechController)
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr const char* LaserShootStateName = "Fire";
    static constexpr float MoveThreshold = 0.2f;

    MechController() { VehicleType = game::VehicleType::Mech; }

    // editor values
    int GroundMask = ~0;
    std::shared_ptr<AudioClip> FootStepsClip;
    std::shared_ptr<AudioClip> IdleClip;
    std::shared_ptr<AudioClip> StadUp;
    std::shared_ptr<AudioClip> SitDown;
    float IdlePitch = 0.8f;
    float minMovePitch = 0.4f;
    float maxMovePitch = 1.2f;

    // state
    float timerForSpecialSound = 0.0f;
    Ref<DrivableMech> drivableMech;
    Ref<MechAnimationController> animationController;
    Ref<InputManager> inputManager;
    MechInputs inputs;
    float motorInput = 0.0f;
    float steerInput = 0.0f;

    void Init(game::DrivableVehicle* drivableVehicle) override;
    void FixedUpdate() override;
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    using VehicleController::DeInit;
    // The engine source plays the footsteps while the stick is out, the idle hum otherwise.
    virtual void Footsteps();

    // Reads this step's inputs and hands them to the animation controller.
    void Inputs();
    // The engine sound on or off.
    void EffectForEnableOrDisable(bool enable);
    // value mapped linearly from [minOldRange, maxOldRange] onto [minNewRange, maxNewRange].
    static float NormalizeValue(float value, float minNewRange, float maxNewRange, float minOldRange, float maxOldRange);

protected:
    bool Moving() const;
};

// A big-footed machine: it also plays its turning sounds, the side turn on a 90 degree turn
// and the turn back when the stick is pulled back past turnBackInputValue.
class MechBigfootController : public MechController {
    COMPONENT(MechBigfootController)
public:
    static constexpr float turnBackInputValue = -0.8f;

    std::shared_ptr<AudioClip> toSideRotation;
    std::shared_ptr<AudioClip> toBackRotation;

    void Footsteps() override;

private:
    bool sideTurning_ = false;
    bool backTurning_ = false;
};

// A spider-legged machine: its body leans to the surface under it (a ray along its own down,
// reaching RayDistance below its feet), turning upright to the world's identity with nothing
// there, and its turret part turns with the camera.
class MechSpiderController : public MechController {
    COMPONENT(MechSpiderController)
public:
    static constexpr float RayDistance = 2.0f;
    static constexpr float CameraOffset = -100.0f;
    static constexpr float RayStartLift = 0.5f;   // the down ray starts this far above the feet

    Ref<Transform> cameraTransform;
    Quaternion targetRotation = Quaternion::identity;

    void Init(game::DrivableVehicle* drivableVehicle) override;
    void FixedUpdate() override;
    void Update() override;
};

} // namespace game
