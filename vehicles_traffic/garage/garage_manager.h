#pragma once
#include "core/game.h"

namespace game {

class ControlableObjectRespawner;
class GameItemVehicle;
class GarageSensor;

// The hero's main vehicle: which vehicle item it is ("MainVehicle" in the profile store), put
// into the main respawner when the game starts, and handed to the garage when the player picks
// another one.
class GarageManager : public Behaviour {
    COMPONENT(GarageManager)
public:
    static constexpr const char* VehicleKey = "MainVehicle";

    // editor values
    Ref<ControlableObjectRespawner> MainRespawner;   // keeps the main vehicle in the world
    Ref<game::GarageSensor> GarageSensor;

    // The manager that woke last, else the one found in the scene; none without one.
    static GarageManager* Instance();

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Makes the vehicle the main vehicle: stored, and brought to the garage when it is free.
    void SetVehicle(GameItemVehicle* vehicle);
    // The stored main vehicle goes into the main respawner (at start).
    void ResetVehicle();

private:
    static inline Ref<GarageManager> instance_;
};

} // namespace game
