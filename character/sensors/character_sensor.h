#pragma once
// A trigger around the hero: greetings of people who pass, the vehicles within reach and the
// metro entrances.
#include "core/game.h"

namespace game {

class CharacterSensor : public Behaviour {
    COMPONENT(CharacterSensor)
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
};

} // namespace game
