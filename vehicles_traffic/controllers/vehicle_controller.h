#pragma once
#include <functional>
#include <string>

#include "camera_input/modes/camera_mode.h"
#include "core/game.h"
#include "vehicles_traffic/vehicles/vehicle_type.h"

namespace game {

class DrivableVehicle;
class Player;
class VehicleSpecific;

// The base of the per-kind driving controllers. A pooled object that a vehicle takes while
// the hero drives it: it shows the vehicle kind's control panel, points the camera at the
// vehicle, plays the engine, brings in the model's interior and makes the hero leave a
// drowning vehicle.
class VehicleController : public Behaviour {
    COMPONENT(VehicleController)
public:
    static constexpr float MagicConstant = 0.083f;

    // editor values
    CameraMode::Type CameraModeType = CameraMode::Type::ThirdPersonVehicle;
    std::string ConfigName = "Default";
    game::VehicleType VehicleType = game::VehicleType::Car;
    Ref<AudioSource> EngineAudioSource;
    Ref<AudioSource> BrakeAudioSource;

    // state
    Ref<Player> player;
    bool IsInitialized = false;
    Ref<Rigidbody> MainRigidbody;
    Ref<game::DrivableVehicle> DrivableVehicle;
    Vector3 primordialCenterOfMass = Vector3::zero;
    Ref<game::VehicleSpecific> VehicleSpecific;
    bool engineEnabled = true;
    bool IsPanelSwitched = false;

    // virtual interface, in this order
    virtual game::VehicleType GetVehicleType() const { return VehicleType; }
    virtual void Init(game::DrivableVehicle* drivableVehicle);
    virtual void Animate(game::DrivableVehicle* drivableVehicle) { (void)drivableVehicle; }
    virtual void DeInit() { DeInit(nullptr); }
    void FixedUpdate() override;
    virtual void DeInit(std::function<void()> callbackAfterDeInit);
    virtual void StopVehicle(bool inMoment) { (void)inMoment; }
    virtual void Particles(const Collision& collision) { (void)collision; }
    virtual void EnableEngine() { engineEnabled = true; }
    virtual void DisableEngine() { engineEnabled = false; }
    virtual bool EnabledToExit() { return true; }
    virtual void DropFrom() {}
    virtual void Drowning();
    virtual void SetCameraFollowTarget(game::DrivableVehicle* drivableVehicle);

protected:
    // Whether the vehicle sinks: its water sensor is in water and it is deep in it.
    bool VehicleIsDrowning() const;
    // Whether this controller spends and refills the seated hero's stamina itself (the
    // bicycle's pedals): the fixed step's refill of the seat then leaves the stamina alone,
    // or it would pay the pedalling back every step.
    virtual bool KeepsRiderStamina() const { return false; }
};

} // namespace game
