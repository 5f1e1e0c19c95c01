#include "content/factions.h"

#include "character/factions/factions_manager.h"

namespace content {

using namespace game;

void BuildFactions(Scene&) {
    GameObject* object = GameObject::Create("FactionsManager");
    object->SetActive(false);   // woken with its tables in place
    auto* manager = object->AddComponent<FactionsManager>();
    manager->PlayerDefaultRelations = {
        {Faction::Police, 0.0f},  {Faction::Civilian, 0.0f}, {Faction::Gang, -10.0f},
        {Faction::Military, 0.0f}, {Faction::Mafia, -5.0f},  {Faction::Yakuza, -5.0f},
    };
    // The police stand for the people who must not be attacked (themselves and civilians);
    // gangs are at odds with the police and the military.
    manager->NpcRelationsList = {
        {Faction::Police, Faction::Police, Relations::Friendly},
        {Faction::Police, Faction::Civilian, Relations::Friendly},
        {Faction::Police, Faction::Military, Relations::Friendly},
        {Faction::Gang, Faction::Gang, Relations::Friendly},
        {Faction::Gang, Faction::Police, Relations::Hostile},
        {Faction::Gang, Faction::Military, Relations::Hostile},
        {Faction::Gang, Faction::Civilian, Relations::Neutral},
        {Faction::Mafia, Faction::Yakuza, Relations::Hostile},
        {Faction::Mafia, Faction::Police, Relations::Hostile},
        {Faction::Yakuza, Faction::Police, Relations::Hostile},
    };
    object->SetActive(true);
}

} // namespace content
