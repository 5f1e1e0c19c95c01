#include "content/factions.h"

#include "character/factions/factions_manager.h"
#include "content/ui_kit.h"

namespace content {

using namespace game;

namespace {

// The police heat on the HUD, at the top in the middle under "Game/PoliceHeat": the stars
// and, below them, the finer bar of the raw heat. The manager sets their ranges when it wakes.
void BuildPoliceHeatDisplay(Scene& scene, FactionsManager& manager) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    Transform* hud = canvas->transform()->Find("Game");
    if (!hud) hud = ui_kit::Panel("Game", canvas->transform())->transform();
    GameObject* heat = ui_kit::Element("PoliceHeat", hud, Vector2(0.5f, 1), Vector2(0, -90), Vector2(600, 120));
    Slider* stars = ui_kit::MakeSlider("Stars", heat->transform(), Vector2(0.5f, 1), Vector2(0, -30), 0.0f, 5.0f);
    stars->set_wholeNumbers(true);
    stars->set_interactable(false);
    Slider* raw = ui_kit::MakeSlider("Heat", heat->transform(), Vector2(0.5f, 0), Vector2(0, 30), 0.0f, 10.0f);
    raw->set_interactable(false);
    manager.CopRelationSlider = stars;
    manager.CopRelationSubSlider = raw;
}

} // namespace

void BuildFactions(Scene& scene) {
    GameObject* object = GameObject::Create("FactionsManager");
    object->SetActive(false);   // woken with its tables in place
    auto* manager = object->AddComponent<FactionsManager>();
    BuildPoliceHeatDisplay(scene, *manager);
    manager->PlayerDefaultRelations = {
        {Faction::Police, 0.0f},  {Faction::Civilian, 0.0f}, {Faction::Gang, -10.0f},
        {Faction::Military, 0.0f}, {Faction::Mafia, -5.0f},  {Faction::Yakuza, -5.0f},
        {Faction::Transformer, -10.0f},   // the robots that turn into cars hunt the hero
        {Faction::Boss, -10.0f},          // the quests' boss fights the hero who comes for him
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
