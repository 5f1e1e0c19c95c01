#pragma once
// One of a police car's five box sensors: a trigger that reports every collider staying in it
// to the car's autopilot, found among its parents.
#include "core/game.h"
#include "vehicles_traffic/police/autopilot.h"

namespace game {

class CollisionTrigger : public Behaviour {
    COMPONENT(CollisionTrigger)
public:
    // editor values
    Autopilot::Sensor SensorType = Autopilot::Sensor::Front;

    // run-time state
    Ref<Autopilot> autopilot;

    void Awake() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
};

} // namespace game
