#pragma once
#include "character/damage/hit_entity.h"

namespace game {

class DrivableVehicle;

// The damageable part of a vehicle, on a child of the vehicle's root with the vehicle's main
// collider. Weapons, explosions and collisions hit it; it registers with the entity registry
// as a living entity whenever it is initialised, so the registry's sweeps find the vehicle.
class VehicleStatus : public HitEntity {
    COMPONENT(VehicleStatus)
public:
    VehicleStatus();

    // editor values
    bool IsArmored = false;

    // Whether the game camera's collision test passes through the vehicle (while the hero drives).
    bool CameraIgnoresCollision = false;

    // lifecycle
    void Start() override;

    // Alive and registered; full health when `setUpHealth`.
    void Initialization(bool setUpHealth = true) override;
    void SetCameraIgnoreCollision() { CameraIgnoresCollision = true; }
    void RemoveCameraIgnoreCollision() { CameraIgnoresCollision = false; }

    // The vehicle's current driver status (none while nobody drives).
    HitEntity* GetVehicleDriver() const;
    // The vehicle this status belongs to (found in the parents).
    DrivableVehicle* RootVehicle() const;
    // The vehicle's main collider: the one set in the editor, else the one on this object.
    Collider* GetMainCollider() const;
};

} // namespace game
