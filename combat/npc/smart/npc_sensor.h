#pragma once
// The sight trigger of a fighting NPC: what enters it becomes a target (a person or a
// vehicle's status; a vulnerable driver as a lower-priority target), what leaves it is
// dropped again (the hero excepted: once seen, the hero stays in sight until lost).
#include "core/game.h"

namespace game {

class SmartHumanoidController;

class NPCSensor : public Behaviour {
    COMPONENT(NPCSensor)
public:
    bool DebugLog = false;
    Ref<SmartHumanoidController> SmartNpcController;

    // physics
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

// One of the three side sensors of a fighting NPC (front, right, left): while a solid
// collider stays inside it, the controller is told that side is blocked.
class SmartHumanoidCollisionTrigger : public Behaviour {
    COMPONENT(SmartHumanoidCollisionTrigger)
public:
    enum class HumanoidSensorType { Front = 0, Right = 1, Left = 2 };

    HumanoidSensorType SensorType = HumanoidSensorType::Front;
    Ref<SmartHumanoidController> HumanoidController;

    // physics
    void OnTriggerStay(Collider& other) override;
};

} // namespace game
