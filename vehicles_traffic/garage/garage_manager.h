#pragma once
#include "core/game.h"

namespace game {

class DrivableVehicle;

// The hero's garage: puts the hero's car, taken from the pool, at its spawn point when the
// scene starts, and keeps it in the world: when the car goes back to the pool (the sweep
// around the hero's death, a wreck), a new one is parked there RespawnDelay seconds later.
class GarageManager : public Behaviour {
    COMPONENT(GarageManager)
public:
    // editor values
    Ref<GameObject> MainVehiclePrefab;
    Ref<Transform> SpawnPoint;   // the garage's own transform when unset
    float RespawnDelay = 1.0f;

    // The car it put out, while it exists.
    Ref<DrivableVehicle> MainVehicle;

    // lifecycle
    void Start() override;

    // called by name (the delayed respawn)
    void SpawnMainVehicle();

private:
    void OnMainVehicleReturned(GameObject* vehicle);
};

} // namespace game
