#pragma once
#include "core/game.h"

namespace game {

// The game scene's traffic: the population targets of traffic vehicles and pedestrians.
class TrafficManager : public Behaviour {
    COMPONENT(TrafficManager)
public:
    // The manager that woke last; fails with "TrafficManager is not initialized" without one.
    static TrafficManager& Instance();

    // editor values, overwritten from the saved quality settings
    int MaxCountVehicles = 5;
    int MaxCountPedestrians = 5;

    // lifecycle
    void Awake() override;

private:
    static inline Ref<TrafficManager> instance_;
};

} // namespace game
