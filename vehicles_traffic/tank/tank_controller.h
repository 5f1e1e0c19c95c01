#pragma once
#include <vector>

#include "platform/animation/animation_curve.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"

namespace game {

// Drives a tank on two rows of wheel colliders, one per track: each track's torque from the
// throttle plus or minus the steering, scaled by the torque curve over speed; a turning torque
// about the hull's up axis (mirrored when backing up); a light hold brake when idle and not
// steering; road wheels and track bones laid on the ground by ray, the track texture
// scrolled, the engine's pitch and volume, exhaust and wheel dust.
class TankController : public VehicleController {
    COMPONENT(TankController)
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr float MaxAngularVelocity = 5.0f;
    static constexpr float RpmMultipler = 6.0f;
    static constexpr float EngineRpmMultipler = 5.0f;
    static constexpr float OffsetReducer = 1000.0f;
    static constexpr float MaxWheelRpm = 1000.0f;
    static constexpr float SmoothBrakeTorqueReducer = 5.0f;
    static constexpr float SmoothBrakeSpeed = 25.0f;
    static constexpr float MinSpeedToHardBrake = 50.0f;
    static constexpr float SpeedToReversing = 50.0f;
    static constexpr float AccelerationReducer = 10.0f;
    static constexpr float ToShowSpeedMultipler = 3.0f;
    static constexpr float SmokeInitMinSpeed = 25.0f;
    static constexpr float NormalExhaustMaxSpeed = 15.0f;
    static constexpr float DeInitBrakeMultipler = 10.0f;
    static constexpr float MoveDownRpm = -10.0f;
    static constexpr float ReverseTorqueMaxSpeed = 30.0f;

    // editor values
    float TrackOffset = 0.0f;
    float TrackScrollSpeedMultipler = 1.0f;
    AnimationCurve EngineTorqueCurve;
    float EngineTorque = 250.0f;
    float BrakeTorque = 250.0f;
    float MinEngineRPM = 1000.0f;
    float MaxEngineRPM = 5000.0f;
    float MaxSpeed = 80.0f;
    float SteerTorque = 3.0f;
    Ref<AudioSource> EngineRunningAudioSource;
    std::shared_ptr<AudioClip> EngineRunningAudioClip;
    Ref<GameObject> WheelSlipPrefab;
    Ref<GameObject> NormalExhaustGas;
    Ref<GameObject> HeavyExhaustGas;

    // copied from the tank at Init
    std::vector<Ref<Transform>> WheelTransformLeft, WheelTransformsRight;
    std::vector<Ref<WheelCollider>> WheelCollidersLeft, WheelCollidersRight;
    std::vector<Ref<Transform>> UselessGearTransformsLeft, UselessGearTransformsRight;
    std::vector<Ref<Transform>> TrackBoneTransformsLeft, TrackBoneTransformsRight;
    Ref<Renderer> TrackObjectLeft, TrackObjectRight;
    Ref<Transform> ExhaustGasPoint;

    // state
    bool reversing = false;
    std::vector<Ref<WheelCollider>> allWheelColliders;
    std::vector<float> rotationValueLeft, rotationValueRight;
    float speed = 0.0f;
    float defSteerAngle = 0.0f;
    float acceleration = 0.0f;
    float lastVelocity = 0.0f;
    float engineRPM = 0.0f;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
    float currentVolume = 1.0f;
    std::vector<Ref<ParticleSystem>> wheelParticles;
    Ref<ParticleSystem> initedNormalExhaustGas;
    Ref<ParticleSystem> initedHeavyExhaustGas;

    bool EngineEnabled() const { return engineEnabled; }

    // overrides
    game::VehicleType GetVehicleType() const override { return game::VehicleType::Tank; }
    void Init(game::DrivableVehicle* drivableVehicle) override;
    void FixedUpdate() override;
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    using VehicleController::DeInit;
    void DisableEngine() override;
    void Drowning() override;

    // added
    void Inputs();
    void Engine();
    void Braking();
    // The torque of one track's wheels (f = +1 left, -1 right).
    void ApplyingMotorTorque(const std::vector<Ref<WheelCollider>>& wheels, float f);
    // The torque one wheel of a track gets (f = +1 left, -1 right) for the current inputs.
    float TrackTorque(const WheelCollider& wheel, float f) const;
    // The curve's factor at a speed; 1 for a curve without keys or a value that is not a number.
    float CurveFactor(float atSpeed) const;
    void WheelsAlign(const std::vector<Ref<WheelCollider>>& colliders, const std::vector<Ref<Transform>>& wheels,
                     const std::vector<Ref<Transform>>& bones, std::vector<float>& rotation);
    void AnimateGears();
    void AudioSetup();
    void SmokeInit();
    void SmokeRate();
    void SmokeDeinit();
    bool TracksGrounded() const;

    // lifecycle
    void Update() override;
    void OnDestroy() override;

private:
    void OnSoundChanged(float value);
    EventToken soundToken_ = 0;
    bool curveWarned_ = false;
};

} // namespace game
