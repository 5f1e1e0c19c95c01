#pragma once
#include "core/game.h"

namespace game {

class DrivableVehicle;

// The hero's garage: puts the hero's car, taken from the pool, at its spawn point when the
// scene starts.
class GarageManager : public Behaviour {
    COMPONENT(GarageManager)
public:
    // editor values
    Ref<GameObject> MainVehiclePrefab;
    Ref<Transform> SpawnPoint;   // the garage's own transform when unset

    // The car it put out, while it exists.
    Ref<DrivableVehicle> MainVehicle;

    // lifecycle
    void Start() override;
};

} // namespace game
