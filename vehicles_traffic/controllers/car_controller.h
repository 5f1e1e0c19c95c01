#pragma once
#include <functional>
#include <vector>

#include "vehicles_traffic/controllers/vehicle_controller.h"

namespace game {

class CarSpecific;
class VehicleSound;
class VehicleStatus;

// Drives a car on its wheel colliders: a pulling force along the body, wheel torque and
// brakes, steering angles and a steering torque, anti-roll through the vehicle, six gears
// with the engine's pitch, brake lights and sparks when the body scrapes along something.
class CarController : public VehicleController {
    COMPONENT(CarController)
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr float SteerMaxAngle = 30.0f;
    static constexpr float EngineTorque = 30000.0f;
    static constexpr float PullForce = 800000.0f;
    static constexpr float RotateForce = 1000.0f;
    static constexpr float StabilizationForce = 3000000.0f;
    static constexpr int GearsCount = 6;
    static constexpr float BrakeTorque = 100.0f;
    static constexpr float normalizedImpactAngle = 0.7f;
    static constexpr float minScratchVelocity = 3.0f;
    static constexpr float lastGearOverallPercentage = 0.3f;
    static constexpr float StartPitch = 0.7f;
    static constexpr float ScratchLifetime = 1.0f;

    // The car's own copies of the vehicles' layer numbers, resolved by name while -1.
    static inline int terrainLayerNumber = -1;
    static inline int chatacterLayerNumber = -1;
    static inline int staticObjectLayerNumber = -1;
    static inline int smallDynamicLayerNumber = -1;
    static inline int complexStaticObjectLayerNumber = -1;
    static inline int bigDynamicLayerNumber = -1;
    static inline int defaultLayerNumber = -1;

    // editor values
    Ref<GameObject> ScratchParticles;
    Ref<PhysicMaterial> standartFrictionMaterial;

    // state
    float speed = 0.0f;
    Ref<CarSpecific> carSpecific;
    Ref<VehicleStatus> vehicleStatus;
    std::vector<Ref<WheelCollider>> wheels;
    std::vector<Ref<WheelCollider>> steerWheels;
    float hitTimer = 1.0f;
    std::function<void()> deInitAction;
    Ref<VehicleSound> vehicleSound;
    int currGear = 0;
    float speedToNextGear = 0.0f;
    float gearEffect = 1.0f;
    float shiftGearTimer = 0.0f;
    float shiftGearTimeOut = 0.9f;
    float averageSpeed = 0.0f;
    bool reducePitch = false;
    bool isBraking = false;
    bool inited = false;

    // overrides
    game::VehicleType GetVehicleType() const override { return game::VehicleType::Car; }
    void Init(game::DrivableVehicle* drivableVehicle) override;
    void Animate(game::DrivableVehicle* drivableVehicle) override;
    void FixedUpdate() override;
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    using VehicleController::DeInit;
    void StopVehicle(bool inMoment) override;
    void Particles(const Collision& collision) override;
    bool EnabledToExit() override;
    void Drowning() override;

    // added, in this order
    virtual void ProceedEnginePitchSound(float throttle);
    virtual void ShiftGears(float throttle);
    virtual void BrakeEffect();

    // lifecycle
    void Awake() override;
    void Update() override;

    float CalcMaxSpeed(bool isReverse) const;
    float CalcSpeedKmh() const;
    // Every wheel touches the ground.
    bool OnGround() const;
    // A hit on the car's body: the hit sound at the point.
    void OnHit(const Vector3& point);

    // called by name
    void DeferredDeInit();

private:
    void ProceedEngineSound(int id);
};

} // namespace game
