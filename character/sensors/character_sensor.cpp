/*
 * Turns trigger contacts into offers for the hero. A greeting is tried once, when a collider
 * enters, while vehicles and metro entrances are reported again on each physics step they stay
 * inside, through the shared PlayerInteractionsManager. Components are looked up in the parents,
 * so touching a child collider is enough.
 */
#include "character/sensors/character_sensor.h"

#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/npc/talking_object.h"
#include "progression/metro/metro.h"
#include "progression/metro/metro_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

void CharacterSensor::OnTriggerEnter(Collider& other) {
    TalkingObject* talker = other.GetComponentInParent<TalkingObject>();
    if (talker && talker->IsGreetingAvaible()) talker->TalkPhraseOfType(TalkingObject::PhraseType::Greeting);
}

void CharacterSensor::OnTriggerStay(Collider& other) {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    game::Player* hero = interactions ? interactions->Player() : nullptr;
    if (!interactions) return;
    // A vehicle within reach is a candidate; while the hero walks to a door, the others are
    // obstacles for the walk.
    if (DrivableVehicle* vehicle = other.GetComponentInParent<DrivableVehicle>()) {
        if (hero && hero->MoveToCar) interactions->AddObstacle(vehicle);
        else interactions->NewNearestVehicle(vehicle);
    }
    if (Metro* metro = other.GetComponentInParent<Metro>()) {
        // A flying hero is not offered the metro: the button and CurrentMetro stay as they were,
        // though the vehicle part above has already run.
        if (hero && hero->defMoveState == Player::MoveState::Fly) return;
        if (interactions->GetInMetroButton) interactions->GetInMetroButton->SetActive(true);
        if (MetroManager* metros = MetroManager::TryInstance()) metros->CurrentMetro = metro;
    }
}

} // namespace game
