/*
 * Holds what every vehicle controller shares: attaching to a vehicle, the work of each physics
 * step while attached, and detaching. Init places the pooled interior, stores the vehicle and its
 * body, hands over controls and camera and starts the engine sound. FixedUpdate refills the
 * rider's meters, then either handles drowning or keeps the engine state in line with fire damage.
 * DeInit undoes the attachment and runs the caller's callback last. Derived controllers extend
 * these steps by overriding them and calling the base versions.
 */
#include "vehicles_traffic/controllers/vehicle_controller.h"

#include "vehicles_traffic/traffic/traffic_manager.h"

#include "camera_input/camera/camera_manager.h"
#include "camera_input/controls/controls.h"
#include "character/sensors/water_sensor.h"
#include "character/vehicles/player_interactions_manager.h"
#include "character/hero/player.h"
#include "core/pool/pool_manager.h"
#include "core/sound/radio_manager.h"
#include "progression/stats/stats_manager.h"
#include "vehicles_traffic/vehicles/car_details.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/vehicle_sound.h"
#include "ui/hud/danger_indicator.h"

namespace game {

void VehicleController::Init(game::DrivableVehicle* drivableVehicle) {
    if (!drivableVehicle) return;
    if (game::VehicleSpecific* prefab = drivableVehicle->VehicleSpecificPrefab.get()) {
        if (auto* interior = PoolManager::Instance().GetFromPool(prefab)) {
            interior->transform()->SetParent(transform(), false);
            // A pooled interior can still carry the pose of its last use, so it is reset to the
            // controller's own origin.
            interior->transform()->set_localPosition(Vector3::zero);
            interior->transform()->set_localRotation(Quaternion::identity);
            VehicleSpecific = interior;
        }
    }
    MainRigidbody = drivableVehicle->MainRigidbody();
    // Saved before ApplyCenterOfMass below, while the body still has the value it arrived with.
    if (MainRigidbody) primordialCenterOfMass = MainRigidbody->centerOfMass();
    DrivableVehicle = drivableVehicle;
    Controls::SetControlsByVehicle(GetVehicleType());
    SetCameraFollowTarget(drivableVehicle);
    player = drivableVehicle->driver;
    drivableVehicle->ApplyCenterOfMass(drivableVehicle->VehiclePoints.CenterOfMass.get());

    VehicleSound* sounds = drivableVehicle->SoundsPrefab.get();
    // The vehicle's own sound set must have a first clip, or nothing plays. When it does, a first
    // clip in the car's details takes precedence.
    if (EngineAudioSource && sounds && !sounds->EngineSounds.empty() && sounds->EngineSounds[0]) {
        if (auto* car = dynamic_cast<CarSpecific*>(drivableVehicle->VehicleSpecificPrefab.get());
            car && !car->EngineSounds.empty() && car->EngineSounds[0]) {
            EngineAudioSource->set_clip(car->EngineSounds[0]);
        } else {
            EngineAudioSource->set_clip(sounds->EngineSounds[0]);
        }
        EngineAudioSource->Play();
    }
    IsInitialized = true;
}

void VehicleController::SetCameraFollowTarget(game::DrivableVehicle* drivableVehicle) {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras || !drivableVehicle) return;
    cameras->SetCameraTarget(drivableVehicle->transform());
    // Without the mode the camera still follows the vehicle, since the target is already set, but
    // it keeps its present mode and configuration.
    if (!cameras->HasCameraMode(CameraModeType)) {
        Debug::LogWarning("No camera mode " + CameraMode::TypeName(CameraModeType) + " for the vehicle");
        return;
    }
    // The switch comes first because the configuration goes to whichever mode is current
    // afterwards.
    cameras->SetMode(CameraModeType, false);
    if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode(ConfigName);
}

void VehicleController::DeInit(std::function<void()> callbackAfterDeInit) {
    IsInitialized = false;
    if (AudioSource* engine = EngineAudioSource.get()) {
        engine->Stop();
        engine->set_clip(nullptr);
    }
    MainRigidbody = nullptr;
    DrivableVehicle = nullptr;
    if (game::VehicleSpecific* interior = VehicleSpecific.get()) {
        // The reference is cleared before the interior goes back, so this controller no longer
        // points at an object the pool may hand out again.
        VehicleSpecific = nullptr;
        bool returned = false;
        try {
            returned = PoolManager::Instance().ReturnToPool(interior->gameObject());
        } catch (const Failure&) {
        }
        // A refusal and a Failure from the pool end alike: the interior is destroyed, so it does
        // not stay behind on the vehicle.
        if (!returned) Destroy(interior->gameObject());
    }
    // Runs last, so the callback meets a fully detached controller and may attach it again.
    if (callbackAfterDeInit) callbackAfterDeInit();
}

bool VehicleController::VehicleIsDrowning() const {
    game::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (!vehicle) return false;
    // A vehicle without a water sensor is never in water.
    WaterSensor* sensor = vehicle->WaterSensor.get();
    // Touching water is not enough: the vehicle must also be marked as deep in it, so driving
    // through shallows is harmless.
    return sensor && sensor->InWater() && vehicle->DeepInWater;
}

void VehicleController::FixedUpdate() {
    // The hero's meters refill while seated.
    if (Player* hero = player.get()) {
        hero->Health.DoFixedUpdate();
        // Controllers that manage stamina themselves, such as the bicycle, opt out here. Otherwise
        // this refill would cancel part of what pedalling costs. Health refills either way.
        if (StatsManager* stats = StatsManager::Instance(); stats && !KeepsRiderStamina()) stats->stamina.DoFixedUpdate();
    }
    // The traffic around the seated hero wakes up to full physics near the camera.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance(); interactions && interactions->sitInVehicle)
        if (TrafficManager* traffic = TrafficManager::TryInstance()) traffic->SetVehiclesPhysicsActive();
    if (VehicleIsDrowning()) {
        // A virtual call, repeated on each step for as long as the vehicle counts as drowning, so
        // overrides have to tolerate being called again.
        Drowning();
        if (player) {
            if (DangerIndicator* danger = DangerIndicator::Instance()) danger->Activate("You are drowning.");
            if (RadioManager* radio = RadioManager::Instance()) radio->DisableRadio();
        }
    } else {
        // A burning vehicle's engine stays dead until the vehicle is repaired.
        VehicleStatus* status = DrivableVehicle ? DrivableVehicle->GetVehicleStatus() : nullptr;
        // Enabling is repeated on each step without fire, while disabling happens only if the
        // engine is still on.
        if (!status || !status->IsBurning()) EnableEngine();
        else if (engineEnabled) DisableEngine();
        if (player)
            if (DangerIndicator* danger = DangerIndicator::Instance()) danger->Deactivate();
    }
}

void VehicleController::Drowning() {
    Debug::Log("Drawing()");
    DisableEngine();
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        interactions->GetOutFromVehicle(false);
}

} // namespace game
