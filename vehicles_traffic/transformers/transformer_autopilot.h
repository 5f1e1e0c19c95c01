#pragma once
#include "vehicles_traffic/police/autopilot.h"

namespace game {

class HitEntity;
class Transformer;

// The driver of a robot car in traffic. Where a police car lets its officer out, a robot car
// stops and turns into a hostile robot that hunts the hero: the robot comes from the pool
// (the car's CarTransformer names it), takes the car as its own and climbs out of it, and a
// robot-car slot of the traffic manager stays taken until that robot returns to the pool.
class TransformerAutopilot : public Autopilot {
    COMPONENT(TransformerAutopilot)
public:
    static constexpr float WheelBrake = 10.0f;

    Ref<game::Transformer> transformer;   // the robot the car turned into

    void DropPassangers();
    void DropedCopKillEvent();
    void ChangeDropedCopKillEvent();

private:
    void OnRobotReturned(GameObject* robot);
    EventToken diedToken_{};
    Ref<HitEntity> robotStatus_;
};

} // namespace game
