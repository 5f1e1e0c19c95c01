#pragma once
// The driver of a police car chasing the hero. What traffic needs of it so far: the chase is
// started with the car's body, the driver's fate is read when the car leaves, and the chase stops
// when it returns to the pool.
#include "core/game.h"

namespace game {

class Autopilot : public Behaviour {
    COMPONENT(Autopilot)
public:
    // run-time state
    bool isWorking = false;
    bool DriverWasKilled = false;   // the officer died in or by the car
    bool DriverExit = false;        // the officer got out alive
    Ref<Rigidbody> RootBody;

    // Starts the chase with the car's main body.
    void InitChase(Rigidbody* body);
    // Stops the chase and forgets the driver's fate.
    void DeInit();
    // Stops watching for the death of an officer who got out.
    void ChangeDropedCopKillEvent() {}
};

} // namespace game
