#pragma once
// The small trigger in front of a quiet NPC that stops it while something stands in its way:
// it stays stopped until a second after the last step in which a solid collider was in the
// trigger. Other triggers (water, zones, other sensors) stand in nobody's way and are not
// counted.
#include "core/game.h"

namespace game {

class DummyNPCSensor : public Behaviour {
    COMPONENT(DummyNPCSensor)
public:
    // Whether nothing has blocked the way for a second.
    bool CanMove() const { return counter <= 0.0f; }

    // physics
    void OnTriggerStay(Collider& other) override;
    // the frame: the second counts down
    void Update() override;

    float Counter() const { return counter; }

private:
    float counter = 0.0f;
};

} // namespace game
