#pragma once
#include <functional>
#include <memory>

#include "vehicles_traffic/controllers/vehicle_controller.h"

namespace game {

class DrivableHelicopter;

// Flies a helicopter while the hero sits in it. Nothing answers for the first 5 s after
// getting in (the cockpit closes meanwhile, and the camera joins the helicopter then); the
// blades then spin up, and from AvaibleToFlyBladesRotateSpeed on the helicopter flies:
// "Vertical_Heli" climbs and sinks up to a ceiling of MaximumHelicopterY, and, off the ground,
// the stick tilts it and pushes it forward and sideways while it turns to face where the
// camera looks. Left in the air, it tips over and falls after JumpOutFromHelicopterAnimationLenght.
class HelicopterController : public VehicleController {
    COMPONENT(HelicopterController)
public:
    static constexpr const char* XAccelerationAxisName = "Vertical";
    static constexpr const char* ZAccelerationAxisName = "Horizontal";
    static constexpr const char* VerticalMovementAxisName = "Vertical_Heli";
    static constexpr float GroundCheckRayDistance = 1.0f;
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    static constexpr float EnterInAnimationLength = 5.0f;
    static constexpr float EvacuationForce = 2.0f;
    static constexpr float MaximumHelicopterY = 250.0f;

    HelicopterController() { VehicleType = game::VehicleType::Copter; }

    // editor values
    int GroundLayerMask = ~0;
    float TiltAngleSpeed = 1.0f;
    float MaxTiltAngle = 30.0f;
    float VerticalMovementVelocity = 0.2f;
    float MaxVerticalVelocity = 20.0f;
    float VerticalMovementBrakeForce = 6.0f;
    float SideMovementForce = 0.5f;
    float MaximumSideForce = 25.0f;
    float TorqueForce = 200000.0f;
    float MaxBladesRotateSpeed = 20.0f;
    float AvaibleToFlyBladesRotateSpeed = 10.0f;
    float RigidbodyAngularDrag = 2.0f;
    std::shared_ptr<AudioClip> OpenCabineSound;

    // state
    bool isGrounded = true;
    bool avaibleToFly = false;
    Ref<DrivableHelicopter> currentHelicopter;
    Ref<Transform> cameraTransform;
    float verticalMovementInput = 0.0f;
    float xAccelerationInput = 0.0f;
    float zAccelerationInput = 0.0f;
    float verticalForce = 0.0f;
    float xTiltAngle = 0.0f;
    float zTiltAngle = 0.0f;
    float zForce = 0.0f;
    float xForce = 0.0f;
    std::function<void()> deInitAction;

    game::VehicleType GetVehicleType() const override { return game::VehicleType::Copter; }
    // Attaches to the helicopter with IsInitialized cleared; it is set, and the angular drag
    // made RigidbodyAngularDrag, EnterInAnimationLength seconds later.
    void Init(game::DrivableVehicle* drivableVehicle) override;
    void FixedUpdate() override;
    // On the ground the helicopter just settles; in the air it tips over later (EvacuationTilt).
    // The base detach runs after the interior's GetOutAnimationTime when there is an interior.
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    using VehicleController::DeInit;
    void StopVehicle(bool inMoment) override;
    // The hero is put out; the helicopter stops flying, its blades slow to the flying limit
    // and it is pushed down.
    void Drowning() override;
    // Joins the camera to the helicopter after EnterInAnimationLength seconds.
    void SetCameraFollowTarget(game::DrivableVehicle* drivableVehicle) override;

    bool IsGrounded() const { return isGrounded; }
    bool InitializedGetter() const { return IsInitialized; }

    // Opens the cabin for getting in (true) or out, when the interior has a cabin animator and
    // the vehicle animates getting in and out.
    void OpenCabine(bool getIn);

    // called by name
    void EvacuationTilt();
    void DeferredDeInit();

private:
    Routine EnterDelay();
    Routine CameraDelay(Ref<game::DrivableVehicle> vehicle);
    void VerticalControl(Rigidbody& body, float dt);
    void TiltControl(Rigidbody& body, float dt);
    void TurnToCamera(Rigidbody& body);
    bool drowned_ = false;   // the drowning of this drive was handled
    bool atCeiling_ = false; // the ceiling of this climb was told
};

} // namespace game
