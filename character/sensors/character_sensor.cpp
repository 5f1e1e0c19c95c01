#include "character/sensors/character_sensor.h"

#include "combat/npc/talking_object.h"

namespace game {

void CharacterSensor::OnTriggerEnter(Collider& other) {
    TalkingObject* talker = other.GetComponentInParent<TalkingObject>();
    if (talker && talker->IsGreetingAvaible()) talker->TalkPhraseOfType(TalkingObject::PhraseType::Greeting);
}

void CharacterSensor::OnTriggerStay(Collider&) {
    // Vehicles within reach and metro entrances: completed with the interactions manager.
}

} // namespace game
