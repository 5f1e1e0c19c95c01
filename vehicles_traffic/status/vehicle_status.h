#pragma once
#include "character/damage/damage_types.h"
#include "core/game.h"

namespace game {

// The damageable part of a vehicle, on a child with the vehicle's main collider.
class VehicleStatus : public Behaviour {
    COMPONENT(VehicleStatus)
public:
    // editor values
    bool IsArmored = false;
    float MaxHealth = 100.0f;
    // Whom the vehicle fights for: its driver's faction, none while empty.
    game::Faction Faction = game::Faction::NoneFaction;

    float Health = 0.0f;
    // Whether the game camera's collision test passes through the vehicle (while the hero drives).
    bool CameraIgnoresCollision = false;

    // Full health when `reset`.
    void Initialization(bool reset) {
        if (reset) Health = MaxHealth;
    }
    void SetCameraIgnoreCollision() { CameraIgnoresCollision = true; }
    void RemoveCameraIgnoreCollision() { CameraIgnoresCollision = false; }

    // The vehicle's main collider: the one on this object.
    Collider* MainCollider() const { return GetComponent<Collider>(); }
};

} // namespace game
