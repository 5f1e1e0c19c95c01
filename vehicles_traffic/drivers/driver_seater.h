#pragma once
// Puts a driver at the wheel of a pooled car each time the car is taken from the pool: a car
// placed in the city (not by traffic) that waits with someone in it. The driver leaves as any
// dummy driver does, and goes back to the pool with the car while still in it.
#include "core/game.h"
#include "core/pool/i_initable.h"

namespace game {

class DummyDriver;

class DriverSeater : public Behaviour, public IInitable {
    COMPONENT(DriverSeater)
public:
    // editor values
    Ref<DummyDriver> DriverTemplate;

    // the pool's hooks
    void Init() override;
    void DeInit() override {}
};

} // namespace game
