#pragma once
#include "core/game.h"

namespace game {

// Marks a vehicle as the car form of a robot: it sits on the root of robot-car templates and
// names the robot NPC the car turns into. Such a car cannot be entered like others.
class CarTransformer : public Behaviour {
    COMPONENT(CarTransformer)
public:
    Ref<GameObject> NPCRobotPrefab;   // the robot NPC template
};

} // namespace game
