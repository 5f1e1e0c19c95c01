#pragma once
#include "core/game.h"

namespace game {

// The game scene's traffic: the population targets of traffic vehicles and pedestrians.
class TrafficManager : public Behaviour {
    COMPONENT(TrafficManager)
public:
    // The manager that woke last; fails with "TrafficManager is not initialized" without one.
    static TrafficManager& Instance();
    // The manager that woke last, or none (for callers that go on without traffic).
    static TrafficManager* TryInstance() { return instance_.get(); }

    // editor values, overwritten from the saved quality settings
    int MaxCountVehicles = 5;
    int MaxCountPedestrians = 5;
    // The sea's surface: vehicles below its height sink (none: no sea).
    Ref<Transform> SeaLevel;

    // run-time state
    float transformersSpawnTime = 0.0f;   // game time the robot spawn timer last started

    // The robot spawn timer starts again now.
    void ResetTransformersSpawnTime() { transformersSpawnTime = Time::time; }

    // lifecycle
    void Awake() override;

private:
    static inline Ref<TrafficManager> instance_;
};

} // namespace game
