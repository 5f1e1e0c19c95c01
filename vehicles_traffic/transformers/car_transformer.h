#pragma once
#include "core/game.h"

namespace game {

// Marks a vehicle as the car form of a robot: it sits on the root of robot-car templates and
// names the robot NPC the car turns into. Such a car cannot be entered like others. When it
// starts, the car's status takes the robot's health meter, defence and experience for a kill.
class CarTransformer : public Behaviour {
    COMPONENT(CarTransformer)
public:
    Ref<GameObject> NPCRobotPrefab;   // the robot NPC template
    // A robot rides inside: its status is the robot's and is left alone.
    bool standsForRobot = false;

    void Start() override;
};

} // namespace game
