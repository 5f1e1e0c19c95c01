#pragma once
#include "vehicles_traffic/controllers/vehicle_controller.h"

namespace game {

class BikeAnimatorController;
class CharacterStat;

// Pedals a bicycle on its two wheel colliders, per frame: pedalling costs the hero a point of
// stamina a second and does nothing at 10 or less, coasting lets it regenerate, "Jump" hops
// the bike for 3 stamina, the lean axis pitches it, a fifth of the torque backs it up below
// 10 km/h, and the rider falls off at an impact speed of 14.8 or with both wheels in the air.
// No gears, no engine.
class BikeController : public VehicleController {
    COMPONENT(BikeController)
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr const char* LeanAxisName = "Lean";
    static constexpr const char* JumpAxisName = "Jump";
    static constexpr float BikeMass = 500.0f;
    static constexpr float DropSpeed = 14.8f;
    static constexpr float DropFromTimeOut = 0.05f;
    static constexpr float StaminaPerJump = 3.0f;
    static constexpr float jumpForce = 160000.0f;
    static constexpr float LowStamina = 10.0f;

    // editor values
    float EngineTorque = 1500.0f;
    float MaxEngineRPM = 6000.0f;
    float MinEngineRPM = 1000.0f;
    float SteerAngle = 40.0f;
    float Brake = 2500.0f;

    // state
    Ref<WheelCollider> FrontWheelCollider;
    Ref<WheelCollider> RearWheelCollider;
    float Speed = 0.0f;
    float maxSpeed = 180.0f;
    float MotorInput = 0.0f;
    bool brakingNow = false;
    float steerInput = 0.0f;
    bool crashed = false;
    bool reversing = false;
    Ref<game::DrivableVehicle> mainDrivableVehicle;
    float leanInput = 0.0f;

    // overrides
    game::VehicleType GetVehicleType() const override { return game::VehicleType::Bicycle; }
    void Init(game::DrivableVehicle* drivableVehicle) override;
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    using VehicleController::DeInit;
    void DropFrom() override;

    // added
    void DropFromSpeed(float relativeSpeed);
    void Braking();
    void Inputs();
    void ProceedStamina();
    void Lean();
    void Drive();
    void Jump();
    float CalcSpeedKmh() const;
    void ShiftGears() {}
    bool AnyWheelGrounded() const;
    // The hero's stamina meter (none without a hero).
    CharacterStat* Stamina() const;

    // lifecycle
    void Update() override;
    void LateUpdate() override;

protected:
    // The pedals spend the stamina and coasting refills it (ProceedStamina), never the seat.
    bool KeepsRiderStamina() const override { return true; }

private:
    Routine DropRoutine();
    bool dropping_ = false;
    bool outOfBreath_ = false;   // the cut-off was reported
    // the stretch of pedalling under way, for the log
    bool pedalling_ = false;
    float pedalStartTime_ = 0.0f;
    float pedalStartStamina_ = 0.0f;
};

} // namespace game
