#pragma once
#include <vector>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class ControlableObjectRespawner;
class DrivableVehicle;
class VehicleSource;

// The trigger volume around the garage's parking place. A new main vehicle appears there only
// when nothing else is inside and the hero is not in the garage's vehicle; other parked
// vehicles are cleared away first. A request that cannot be served is tried again every second
// while the sensor is active.
class GarageSensor : public Behaviour {
    COMPONENT(GarageSensor)
public:
    static constexpr float RetryPeriod = 1.0f;

    // editor values
    Ref<ControlableObjectRespawner> GarageRespawner;

    // state
    std::vector<Ref<VehicleSource>> enteredVehicles;
    std::vector<Ref<VehicleSource>> toRemove;
    SlowUpdateProc slowUpdateProc;
    bool garageOccupied = false;   // something that is no vehicle stayed inside
    bool spawnRequest = false;     // a new vehicle waits for the garage to clear
    Ref<GameObject> newVehicle;    // the waiting template

    // The sensor that woke last.
    static inline Ref<GarageSensor> Instance;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Asks for a new vehicle of `vehicleTemplate` in the garage: now when it is free, else
    // once it clears.
    void SpawnNewVehicle(GameObject* vehicleTemplate);
    // Clears the garage and tells whether the new vehicle may appear now.
    bool CheckSpawnAvaible();

private:
    void SlowUpdate();
    bool Entered(const VehicleSource* source) const;
    static bool HeroIsIn(const DrivableVehicle* vehicle);
};

} // namespace game
