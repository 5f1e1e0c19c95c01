#pragma once
#include "vehicles_traffic/controllers/car_controller.h"

namespace game {

class MotorcycleFakeWheelController;
class MotorcycleSpecific;
class SimpleWheelController;

// Drives a motorcycle on its two wheel colliders, per frame: a handlebar turning with the
// steering (weaker at speed), throttle on the rear wheel with a push along the body, front
// and rear brakes, a quarter of the torque in reverse below 10 km/h, the body leaning into
// turns, the lean axis pitching the bike, and the rider thrown off by a hard impact or when
// both wheels leave the ground. Gears, engine pitch and brake effects are the car's.
class MotorcycleController : public CarController {
    COMPONENT(MotorcycleController)
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr const char* LeanAxisName = "Lean";
    static constexpr float BikeMass = 500.0f;
    static constexpr float DropSpeed = 15.0f;
    static constexpr float DropFromTimeOut = 0.05f;
    static constexpr float LeanRate = 4.0f;
    static constexpr float SteerSpeedRate = 0.25f;

    // editor values
    float EngineTorque = 1500.0f;
    float MaxEngineRPM = 6000.0f;
    float MinEngineRPM = 1000.0f;
    float SteerAngle = 40.0f;
    float maxSpeed = 180.0f;
    float Brake = 2500.0f;
    float multiplyer = 1.0f;

    // state
    Ref<Animator> playersAnimator;
    Ref<WheelCollider> FrontWheelCollider;
    Ref<WheelCollider> RearWheelCollider;
    float MotorInput = 0.0f;
    float steerInput = 0.0f;
    bool crashed = false;
    bool reversing = false;
    Ref<game::DrivableVehicle> mainDrivableVehicle;
    float leanInput = 0.0f;
    Ref<GameObject> helm;
    Vector3 helmStartRotation;
    Ref<MotorcycleSpecific> motorcycleSpecific;
    float helmAngleMultiplier = 1.0f;
    float leanAngle = 0.0f;
    Ref<MotorcycleFakeWheelController> fakeWheel;
    Ref<SimpleWheelController> FrontWheelController;
    Ref<SimpleWheelController> RearWheelController;

    // overrides
    game::VehicleType GetVehicleType() const override { return game::VehicleType::Motorbike; }
    void Init(game::DrivableVehicle* drivableVehicle) override;
    void FixedUpdate() override;
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    using CarController::DeInit;
    // Throws the rider off (when he may get out now and the controller is active).
    void DropFrom() override;

    // added
    // Throws the rider off at an impact speed of 15 or more, or with both wheels in the air.
    void DropFromSpeed(float relativeSpeed);
    void SwithDriverModel(bool isGetin);
    void SwithDriverModelDelay(bool isGetin, float time);
    void Braking();
    void Inputs();
    void Drive();
    void Lean();
    void ProceedStamina();
    // The top speed the steering and motor compare with: the vehicle's, times the hero's stat.
    float TopSpeed() const;
    bool AnyWheelGrounded() const;

    // lifecycle
    void Update() override;
    void LateUpdate() override;

private:
    Routine DriverModelAfter(bool isGetin, float time);
    Routine DropRoutine();
    void ResetWheelRadii();
    bool dropping_ = false;
};

} // namespace game
