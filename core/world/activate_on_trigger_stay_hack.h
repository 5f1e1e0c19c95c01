#pragma once
#include "core/game.h"

namespace game {

// Asks the physics engine for trigger-stay calls on its object's trigger by handling
// them; the handler does nothing.
class ActivateOnTriggerStayHack : public Behaviour {
    COMPONENT(ActivateOnTriggerStayHack)
public:
    void OnTriggerStay(Collider&) override {}
};

} // namespace game
